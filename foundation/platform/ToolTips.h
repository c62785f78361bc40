// Tool tips as they stand on the screen. GTK shows a tool tip in a small
// window of its own and takes it down when the pointer leaves the control,
// a button or key is pressed, or the pointer moves on; a window that opens
// beside the pointer (a dialog, a message) changes none of these, so the tool
// tip of the window below stays up over the new one, and comes back whenever
// any control is given a tool tip (GTK then asks the control under the
// pointer again, whichever window is active). The designer takes down the
// tool tips of a window when it stops being the active one and keeps GTK
// from showing them until it is active again; the screen tests list what is
// shown.
#pragma once

#include <wx/string.h>

#include <vector>

class wxWindow;

// A tool tip on the screen: its text and the program's top-level window
// whose control it belongs to (null when it is not one of the program's).
struct ShownToolTip {
    wxWindow* owner = nullptr;
    wxString text;
};

// The tool tips on the screen now; empty without GTK.
std::vector<ShownToolTip> ListShownToolTips();

// Takes down the tool tips of the controls in `topLevel`, a top-level
// window. The control shows its tip again when the pointer comes back to it.
void HideToolTipsOf(const wxWindow& topLevel);

// From now on for the whole run, a tool tip GTK shows for a control of a
// top-level window that is not the active one goes at once. Call it once
// the toolkit runs; later calls change nothing.
void KeepToolTipsToTheActiveWindow();
// How many tool tips that has taken down so far (the tests wait for it).
unsigned long CountToolTipsKeptDown();
