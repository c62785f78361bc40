// A text entry field in the skin: the font of the window it is placed in,
// text in "dialogText" on "background". Used by the cart, customer, payment
// and export pages and by the text, crop and spelling dialogs.
#pragma once

#include <wx/textctrl.h>

class GuiStyle;

class CustomTextCtrl : public wxTextCtrl {
public:
    // With a parent: the parent's font and the skin's "dialogText" and
    // "background" colours, taken once. Without one no native window is made
    // and the toolkit's defaults stay. The skin is not kept.
    CustomTextCtrl(GuiStyle* skin, wxWindow* parent, int id, const wxString& value = wxString(),
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = 0, const wxString& name = wxASCII_STR(wxTextCtrlNameStr));

    // The toolkit's text control refuses inherited colours; this one takes
    // them like the other skinned controls.
    bool ShouldInheritColours() const override { return true; }

private:
    wxDECLARE_CLASS(CustomTextCtrl);
};
