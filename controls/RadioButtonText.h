// The skinned, clickable label of a CustomRadioButton: a click on it selects
// its radio button.
#pragma once

#include "controls/CustomText.h"

class wxRadioButton;

class RadioButtonText : public CustomText {
public:
    // `partner` is the radio button the label stands for; not owned.
    RadioButtonText(wxWindow* parent, int id, const wxString& label, wxRadioButton* partner,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = 0, const wxString& name = wxS("RadioButtonText"));

    wxRadioButton* GetPartner() const { return partner_; }

private:
    // An enabled radio button is selected (the toolkit clears the others of
    // its group), then wxEVT_RADIOBUTTON with the button's id and the button
    // as object is posted, also when it was selected already. A disabled one
    // ignores it. The second press of a double click (a double-click event
    // alone on GTK) counts as a press.
    void OnLeftDown(wxMouseEvent& event);

    wxRadioButton* partner_;

    wxDECLARE_CLASS(RadioButtonText);
    wxDECLARE_EVENT_TABLE();
};
