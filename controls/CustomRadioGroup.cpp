#include "controls/CustomRadioGroup.h"

#include "controls/CustomRadioButton.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(CustomRadioGroup, CustomPanel);

wxBEGIN_EVENT_TABLE(CustomRadioGroup, CustomPanel)
    EVT_RADIOBUTTON(wxID_ANY, CustomRadioGroup::OnRadioButton)
wxEND_EVENT_TABLE()

namespace {

constexpr int kGap = 8;

} // namespace

CustomRadioGroup::CustomRadioGroup(GuiStyle* skin, wxWindow* parent, int id, int orientation,
                                   const wxPoint& pos, const wxSize& size, const wxString& name)
    : CustomPanel(skin, parent, id, pos, size, name)
    , orientation_(orientation == wxHORIZONTAL ? wxHORIZONTAL : wxVERTICAL)
{
    // The panel has already taken the parent's font and colours.
    if (parent)
        SetSizer(new wxBoxSizer(orientation_));
}

void CustomRadioGroup::AddButton(int id, const wxString& label)
{
    wxSizer* sizer = GetSizer();
    if (!sizer)
        return;
    auto* pair = new CustomRadioButton(this, id, label, count_ == 0);
    if (count_ > 0)
        sizer->AddSpacer(kGap);
    sizer->Add(pair, 1, orientation_ == wxHORIZONTAL ? wxEXPAND : 0);
    if (count_ == 0) {
        pair->GetRadioButton()->SetValue(true);
        selection_ = id;
    }
    ++count_;
}

void CustomRadioGroup::SetSelection(int id)
{
    for (wxWindow* child : GetChildren()) {
        auto* button = dynamic_cast<wxRadioButton*>(child);
        if (button && button->GetId() == id) {
            button->SetValue(true);
            selection_ = id;
            return;
        }
    }
}

void CustomRadioGroup::OnRadioButton(wxCommandEvent& event)
{
    // The group's own report passes on to the parent.
    if (event.GetEventObject() == this) {
        event.Skip();
        return;
    }
    selection_ = event.GetId();
    // Queued on the group itself rather than on the parent, from where it
    // travels up: a group destroyed before the report is handled takes the
    // report with it, so no handler sees a pointer to a dead group.
    wxCommandEvent report(wxEVT_RADIOBUTTON, GetId());
    report.SetEventObject(this);
    report.SetInt(1);
    GetEventHandler()->AddPendingEvent(report);
}
