// The option choice of a cart row: a plain combo box that takes exactly the
// size its layout gives it, except that it never gets lower than its natural
// height (GTK would clip the control and warn). It takes neither font nor
// colours from its parent or the skin.
#pragma once

#include <wx/combobox.h>

class CustomComboBox : public wxComboBox {
public:
    // Empty value and no choices; the owner appends the choices.
    CustomComboBox(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0,
                   const wxValidator& validator = wxDefaultValidator,
                   const wxString& name = wxASCII_STR(wxComboBoxNameStr));

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;
};
