/*
 * Turns a press on the label into a toggle of the partner box plus the event that a real click
 * would send.
 */
#include "controls/CheckBoxText.h"

#include <wx/checkbox.h>

wxIMPLEMENT_CLASS(CheckBoxText, CustomText);

wxBEGIN_EVENT_TABLE(CheckBoxText, CustomText)
    EVT_LEFT_DOWN(CheckBoxText::OnLeftDown)
    EVT_LEFT_DCLICK(CheckBoxText::OnLeftDown)
wxEND_EVENT_TABLE()

CheckBoxText::CheckBoxText(wxWindow* parent, int id, const wxString& label, wxCheckBox* partner,
                           const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name)
    : CustomText(parent, id, label, pos, size, style, name)
    , partner_(partner)
{
}

void CheckBoxText::OnLeftDown(wxMouseEvent&)
{
    if (!partner_ || !partner_->IsEnabled())
        return;
    const bool checked = !partner_->GetValue();
    // SetValue sends no event of its own, so the event is built by hand below; it starts at the
    // label and climbs through the label's parents.
    partner_->SetValue(checked);
    wxCommandEvent event(wxEVT_CHECKBOX, partner_->GetId());
    event.SetEventObject(partner_);
    event.SetInt(checked ? 1 : 0);
    GetEventHandler()->AddPendingEvent(event);
}
