/*
 * Mirrors label, visibility and enabled state from the native button onto its partner; the
 * forwarding runs one way, so changes made directly on the partner do not come back.
 */
#include "controls/ButtonHelper.h"

wxIMPLEMENT_CLASS(ButtonHelper, wxButton);

ButtonHelper::ButtonHelper(wxWindow* parent, wxWindowID id, const wxString& label,
                           const wxPoint& pos, const wxSize& size, long style,
                           const wxValidator& validator, const wxString& name)
    : wxButton(parent, id, label, pos, size, style, validator, name)
{
}

void ButtonHelper::SetLabel(const wxString& label)
{
    // Null until SetPartner is called and again after the partner is destroyed.
    if (partner_)
        partner_->SetLabel(label);
    wxButton::SetLabel(label);
}

bool ButtonHelper::Show(bool show)
{
    if (partner_)
        partner_->Show(show);
    return wxButton::Show(show);
}

bool ButtonHelper::Enable(bool enable)
{
    if (partner_)
        partner_->Enable(enable);
    return wxButton::Enable(enable);
}
