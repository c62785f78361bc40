// The designer's one colour chooser: the toolkit's colour dialog
// with the user's sixteen custom colours, which live in the preferences.
// The editor's background colour and the element dialogs use it.
#pragma once

#include <wx/colour.h>

class wxWindow;

// Shows the chooser on `initial` (white when that is not valid) and answers
// the chosen colour; when the user picks OK the dialog's sixteen custom
// colours go into the preferences. Cancelled: an invalid colour, and the
// preferences are unchanged. GUI thread; modal.
wxColour ChooseColour(wxWindow* parent, const wxColour& initial);
