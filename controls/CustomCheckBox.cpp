#include "controls/CustomCheckBox.h"

#include "controls/CheckBoxText.h"

#include <wx/checkbox.h>

wxIMPLEMENT_CLASS(CustomCheckBox, wxBoxSizer);

CustomCheckBox::CustomCheckBox(wxWindow* parent, int id, const wxString& label)
    : wxBoxSizer(wxHORIZONTAL)
{
    checkBox_ = new wxCheckBox(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, wxS("check"));
    // GTK's box without a label is exactly as wide as its mark, which it
    // draws to the very edge: the label right behind it lost the left of
    // its first letter ("J" of "Ja,") under the mark. The box takes the
    // room GTK itself leaves between a mark and its label.
    checkBox_->SetMinSize(checkBox_->GetBestSize() + wxSize(kMarkSpacing, 0));
    label_ = new CheckBoxText(parent, id + 1000, label, checkBox_);
    Add(checkBox_, 0, 0, 0);
    Add(label_, 0, wxEXPAND, 0);
}
