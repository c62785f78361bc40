/*
 * Passes a press on the label on to its radio button, then reports it as if the button itself had
 * been clicked.
 */
#include "controls/RadioButtonText.h"

#include <wx/radiobut.h>

wxIMPLEMENT_CLASS(RadioButtonText, CustomText);

wxBEGIN_EVENT_TABLE(RadioButtonText, CustomText)
    EVT_LEFT_DOWN(RadioButtonText::OnLeftDown)
    EVT_LEFT_DCLICK(RadioButtonText::OnLeftDown)
wxEND_EVENT_TABLE()

RadioButtonText::RadioButtonText(wxWindow* parent, int id, const wxString& label,
                                 wxRadioButton* partner, const wxPoint& pos, const wxSize& size,
                                 long style, const wxString& name)
    : CustomText(parent, id, label, pos, size, style, name)
    , partner_(partner)
{
}

void RadioButtonText::OnLeftDown(wxMouseEvent&)
{
    if (!partner_ || !partner_->IsEnabled())
        return;
    partner_->SetValue(true);
    // SetValue sends no event of its own, so one is built here. It is queued on the label's
    // handler and, as a command event, travels up to the parents, where handlers bound to the
    // partner's id receive it.
    wxCommandEvent event(wxEVT_RADIOBUTTON, partner_->GetId());
    event.SetEventObject(partner_);
    event.SetInt(1);
    GetEventHandler()->AddPendingEvent(event);
}
