// A check box of the designer: an unlabelled native check box with a skinned
// CheckBoxText beside it, which shows the label in the font and colours of
// the window they are placed in and forwards clicks to the box.
//
// Use: add the pair (a horizontal sizer) to your layout; set and read the
// state on GetCheckBox() and handle wxEVT_CHECKBOX with the pair's id. The
// sizer owns neither window: both are children of the parent and die with
// it. The label has the id plus 1000.
#pragma once

#include <wx/sizer.h>

class CheckBoxText;
class wxCheckBox;

class CustomCheckBox : public wxBoxSizer {
public:
    // Room at the right of the check box's mark, inside the box's window,
    // before the label begins.
    static constexpr int kMarkSpacing = 4;

    CustomCheckBox(wxWindow* parent, int id, const wxString& label);

    wxCheckBox* GetCheckBox() const { return checkBox_; }
    CheckBoxText* GetText() const { return label_; }

private:
    wxCheckBox* checkBox_;
    CheckBoxText* label_;

    wxDECLARE_CLASS(CustomCheckBox);
};
