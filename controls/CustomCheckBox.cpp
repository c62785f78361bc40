#include "controls/CustomCheckBox.h"

#include "controls/CheckBoxText.h"

#include <wx/checkbox.h>

wxIMPLEMENT_CLASS(CustomCheckBox, wxBoxSizer);

CustomCheckBox::CustomCheckBox(wxWindow* parent, int id, const wxString& label)
    : wxBoxSizer(wxHORIZONTAL)
{
    checkBox_ = new wxCheckBox(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, wxS("check"));
    label_ = new CheckBoxText(parent, id + 1000, label, checkBox_);
    Add(checkBox_, 0, 0, 0);
    Add(label_, 0, wxEXPAND, 0);
}
