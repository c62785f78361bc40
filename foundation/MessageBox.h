// The one message-box function of the program: every message, hint, warning
// and question the designer shows goes through ShowMessageBox, so tests can
// take the boxes over with a sink (tests/support/MessageBoxRecorder.h) and
// answer them by script.
//
// Styles and answers are wx's: wxOK / wxYES_NO with an icon flag in, and
// wxOK, wxYES, wxNO or wxCANCEL out. GUI thread only; the box is modal.
#pragma once

#include <wx/defs.h>
#include <wx/string.h>

#include <functional>

class wxWindow;

// Shows a modal message box and answers the button pressed. An empty caption
// becomes the application's display name ("Vellora-Designer" until start-up
// has read the client record, the client's display name after it).
int ShowMessageBox(const wxString& text, const wxString& caption = wxString(),
                   long style = wxOK | wxCENTRE, wxWindow* parent = nullptr);

// What a sink is handed (the caption already completed) and answers.
using MessageBoxSink =
    std::function<int(const wxString& text, const wxString& caption, long style, wxWindow* parent)>;

// Lets `sink` answer every box instead of the toolkit, until it is replaced;
// an empty sink brings the toolkit's box back. Answers the sink it replaced.
// For tests and headless tools.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);
