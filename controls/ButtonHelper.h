// The hidden native button beside every dialog button: it carries the
// dialog button's standard id, so that the dialog's keyboard handling finds
// it (Escape clicks a shown, enabled Cancel button; Enter activates the
// default button), and passes SetLabel, Show and Enable on to its partner,
// the skinned button it stands for. It never takes the focus, so Tab never
// lands on it.
//
// Use: made by GuiStyle::CreateDialogButton, which moves it out of sight to
// (-100, -100); it dies with its parent.
#pragma once

#include <wx/button.h>
#include <wx/weakref.h>

class ButtonHelper : public wxButton {
public:
    ButtonHelper(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = 0, const wxValidator& validator = wxDefaultValidator,
                 const wxString& name = L"button");

    void SetPartner(wxWindow* partner) { partner_ = partner; }
    wxWindow* GetPartner() const { return partner_; }

    // Each does the same to the partner first, then to the native button,
    // and answers the native button's result.
    void SetLabel(const wxString& label) override;
    bool Show(bool show = true) override;
    bool Enable(bool enable = true) override;

    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

private:
    // Cleared by the toolkit when the partner goes first.
    wxWeakRef<wxWindow> partner_;

    wxDECLARE_CLASS(ButtonHelper);
};
