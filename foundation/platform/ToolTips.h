// Tool tips as they stand on the screen. GTK shows a tool tip in a small
// window of its own and takes it down when the pointer leaves the control,
// a button or key is pressed, or the pointer moves on; a window that opens
// beside the pointer (a dialog, a message) changes none of these, so the tool
// tip of the window below stays up over the new one. The program takes down
// the tool tips of a window when it stops being the active one; the screen
// tests list what is shown.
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
