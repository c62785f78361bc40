// The label of every skinned page: a static text that takes the font and
// colours of the window it is placed in, so that it shows, say, white on a
// dark side panel whatever the system colours are. It takes no skin object.
// It is also the base of the clickable labels of check boxes and radio
// buttons (CheckBoxText, RadioButtonText).
#pragma once

#include <wx/stattext.h>

class CustomText : public wxStaticText {
public:
    // With a parent: the parent's font, foreground and background colour
    // become the text's own. Without one no native window is made (GTK has no
    // parentless child windows) and the toolkit's defaults stay.
    CustomText(wxWindow* parent, int id, const wxString& label,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0, const wxString& name = wxASCII_STR(wxStaticTextNameStr));

    bool ShouldInheritColours() const override { return true; }

private:
    wxDECLARE_CLASS(CustomText);
};
