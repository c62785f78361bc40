// Scroll bars a user sees without looking for them. GTK draws the scroll
// bars of a scrolled window as thin overlay indicators that show only while
// the pointer moves over the window's edge or the window scrolls: a page,
// list or text larger than its view then looks whole. The editing canvas,
// the lists and the long read-only texts call ShowFixedScrollBars once they
// exist; their bars then take their room and stay drawn whenever there is
// more to see (always, for windows made with wxALWAYS_SHOW_SB).
#pragma once

class wxWindow;

// Gives `window`'s own scroll bars their room instead of overlaying them;
// nothing for a window without scroll bars of its own.
void ShowFixedScrollBars(wxWindow& window);

// How a window's own vertical scrolling shows: whether it holds more than it
// shows, and whether a scroll bar with room of its own is drawn beside it.
// Both false for a window without scroll bars of its own.
struct VerticalScrolling {
    bool overflows = false;
    bool barShown = false;
};
VerticalScrolling GetVerticalScrolling(wxWindow& window);
