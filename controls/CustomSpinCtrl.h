// A number entry field in the skin that reports every typed change of its
// number as a spin event: a handler of wxEVT_SPINCTRL sees each keystroke
// that changes the value, synchronously, with the value as parsed at that
// moment. Values set by the program through ChangeValue are not reported.
// On GTK the arrows and Enter also raise the toolkit's own spin event, so a
// handler may see two events for one arrow click; handlers read the value.
#pragma once

#include <wx/spinctrl.h>

class GuiStyle;

class CustomSpinCtrl : public wxSpinCtrl {
public:
    // With a parent: the parent's font and the skin's "dialogText" and
    // "background" colours, taken once. Without one no native window is made
    // and the toolkit's defaults stay. The skin is not kept.
    CustomSpinCtrl(GuiStyle* skin, wxWindow* parent, int id, const wxString& value = wxString(),
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxSP_ARROW_KEYS, int min = 0, int max = 100, int initial = 0,
                   const wxString& name = wxS("wxSpinCtrl"));

    // Sets the value without a spin event.
    void ChangeValue(int value);

private:
    void OnText(wxCommandEvent& event);

    bool changingValue_ = false;

    wxDECLARE_CLASS(CustomSpinCtrl);
    wxDECLARE_EVENT_TABLE();
};
