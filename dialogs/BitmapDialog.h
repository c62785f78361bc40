// Shows one picture of the client's resources at its own size, centred,
// above "Abbrechen" and "OK", in the skin's dialog frame.
#pragma once

#include <wx/dialog.h>

class GuiStyle;

class BitmapDialog : public wxDialog {
public:
    // A name the store lacks shows the store's placeholder.
    BitmapDialog(const wxString& imageName, GuiStyle* style, wxWindow* parent,
                 const wxString& title);
};
