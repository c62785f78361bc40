/*
 * Turns the text events of a number field into synchronous spin events for the owner; a flag keeps
 * the text events raised by ChangeValue itself from being passed on.
 */
#include "controls/CustomSpinCtrl.h"

#include "controls/GuiStyle.h"

#include <wx/textctrl.h>

wxIMPLEMENT_CLASS(CustomSpinCtrl, wxSpinCtrl);

wxBEGIN_EVENT_TABLE(CustomSpinCtrl, wxSpinCtrl)
    EVT_TEXT(wxID_ANY, CustomSpinCtrl::OnText)
wxEND_EVENT_TABLE()

CustomSpinCtrl::CustomSpinCtrl(GuiStyle* skin, wxWindow* parent, int id, const wxString& value,
                               const wxPoint& pos, const wxSize& size, long style, int min,
                               int max, int initial, const wxString& name)
{
    if (!parent)
        return;
    // The base class was default constructed, so Create is the call that makes the native window.
    Create(parent, id, value, pos, size, style, min, max, initial, name);
    SetFont(parent->GetFont());
    if (skin) {
        SetForegroundColour(skin->GetDialogTextColour());
        SetBackgroundColour(skin->GetBackgroundColour());
    }
}

void CustomSpinCtrl::ChangeValue(int value)
{
    // SetValue can raise a text event while it runs, so the flag is up for just that call and
    // OnText drops the event.
    changingValue_ = true;
    SetValue(value);
    changingValue_ = false;
}

void CustomSpinCtrl::OnText(wxCommandEvent&)
{
    // The text event itself ends here: owners listen to the spin events.
    if (changingValue_)
        return;
    const int value = GetValue();
    wxSpinEvent spin(wxEVT_SPINCTRL, GetId());
    spin.SetEventObject(this);
    spin.SetInt(value);
    spin.SetPosition(value);
    HandleWindowEvent(spin);
}
