// Scroll bars a user sees without looking for them. GTK draws the scroll
// bars of a scrolled window as thin overlay indicators that show only while
// the pointer moves over the window's edge or the window scrolls: a page
// larger than its view then looks whole. The editing canvas calls this once
// it exists; its bars, shown all the time (wxALWAYS_SHOW_SB), then take
// their room and stay drawn.
#pragma once

class wxWindow;

// Gives `window`'s own scroll bars their room instead of overlaying them;
// nothing for a window without scroll bars of its own.
void ShowFixedScrollBars(wxWindow& window);
