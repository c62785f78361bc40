// A radio button of the designer: an unlabelled native radio button with a
// skinned RadioButtonText beside it, which shows the label in the font and
// colours of the window they are placed in and forwards clicks.
//
// Use: add the pair (a horizontal sizer) to your layout, the first of each
// group made with firstOfGroup; read the state on GetRadioButton() and
// handle wxEVT_RADIOBUTTON with the pair's id. The sizer owns neither
// window: both are children of the parent. The label has the id plus 1000.
#pragma once

#include <wx/sizer.h>

class RadioButtonText;
class wxRadioButton;

class CustomRadioButton : public wxBoxSizer {
public:
    CustomRadioButton(wxWindow* parent, int id, const wxString& label, bool firstOfGroup);

    wxRadioButton* GetRadioButton() const { return radioButton_; }
    RadioButtonText* GetText() const { return label_; }

private:
    wxRadioButton* radioButton_;
    RadioButtonText* label_;

    wxDECLARE_CLASS(CustomRadioButton);
};
