// The skinned, clickable label of a CustomCheckBox: a click on it acts like
// a click on its check box.
#pragma once

#include "controls/CustomText.h"

class wxCheckBox;

class CheckBoxText : public CustomText {
public:
    // `partner` is the check box the label stands for; not owned.
    CheckBoxText(wxWindow* parent, int id, const wxString& label, wxCheckBox* partner,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = 0, const wxString& name = wxS("CheckBoxText"));

    wxCheckBox* GetPartner() const { return partner_; }

private:
    // An enabled check box changes state first, then wxEVT_CHECKBOX with the
    // check box's id and the check box as object is posted, so a handler
    // that reads the box sees the new state. A disabled one ignores it.
    // GTK turns the second press of a fast double click into a double-click
    // event alone; it counts as a press, so that every click toggles.
    void OnLeftDown(wxMouseEvent& event);

    wxCheckBox* partner_;

    wxDECLARE_CLASS(CheckBoxText);
    wxDECLARE_EVENT_TABLE();
};
