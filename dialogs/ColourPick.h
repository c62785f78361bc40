// The colour question of the element dialogs: the designer's colour chooser
// (with the user's custom colours), opened on the given colour (white when
// it is invalid). Answers the chosen colour, or the invalid colour when the
// user cancelled. GUI thread; modal.
//
// GTK's colour dialog reads its answer from the native chooser after the
// modal hook has answered, so a scripted dialog cannot choose a colour:
// tests put a picker of their own in its place.
#pragma once

#include <wx/colour.h>

#include <functional>

class wxWindow;

wxColour PickColour(wxWindow* parent, const wxColour& initial);

using ColourPicker = std::function<wxColour(wxWindow* parent, const wxColour& initial)>;
// Lets `picker` answer every PickColour until it is replaced; an empty one
// brings the dialog back. Answers the picker it replaced.
ColourPicker SetColourPickerForTesting(ColourPicker picker);
