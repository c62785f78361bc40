// Real mouse and keyboard input for the controls tests, through the
// toolkit's input simulator on the test display. The test windows stand in a
// corner of the screen of their own (kTestFramePosition), raised before each
// input, so that windows of tests running beside them rarely cover them.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxTopLevelWindow;
class wxWindow;

namespace pointer {

constexpr int kTestFrameX = 760;
constexpr int kTestFrameY = 540;

// Shows the top-level window, raises it and waits until `window` is on
// screen; false when it never shows.
bool ShowAndWait(wxTopLevelWindow* frame, wxWindow* window);
// Moves the pointer to `at` (window coordinates) and clicks the left button.
void ClickAt(wxWindow* window, const wxPoint& at);
// Clicks the middle of the window.
void ClickMiddle(wxWindow* window);
// Moves the pointer over the window, gives it the focus and types `text`.
void TypeInto(wxWindow* window, const wxString& text);

} // namespace pointer
