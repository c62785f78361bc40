/*
 * Builds a row of four buttons around a page field and turns their events into moves of the view.
 * The buttons go by view index through GoToView, while the field goes by page number through
 * SetPageNumber. UpdateControls brings the row in line with the current view, and the button
 * handlers lean on it: they check no range themselves.
 */
#include "editor/UnlimitedNavigator.h"

#include "controls/CustomButton1.h"
#include "controls/CustomTextCtrl.h"
#include "controls/GuiStyle.h"

#include <wx/sizer.h>
#include <wx/utils.h>

wxBEGIN_EVENT_TABLE(UnlimitedNavigator, PageNavigator)
    EVT_BUTTON(PageNavigator::kButton1Id, UnlimitedNavigator::OnFirstButton)
    EVT_BUTTON(PageNavigator::kButton2Id, UnlimitedNavigator::OnPreviousButton)
    EVT_BUTTON(PageNavigator::kButton3Id, UnlimitedNavigator::OnNextButton)
    EVT_BUTTON(PageNavigator::kButton4Id, UnlimitedNavigator::OnLastButton)
    EVT_TEXT_ENTER(PageNavigator::kPageFieldId, UnlimitedNavigator::OnPageNumberEnter)
wxEND_EVENT_TABLE()

UnlimitedNavigator::UnlimitedNavigator(GuiStyle* style, wxWindow* parent, int id,
                                       const wxPoint& pos, const wxSize& size,
                                       const wxString& name)
    : PageNavigator(style, parent, id, pos, size, name)
{
    SetBackgroundColour(style->GetRightBackgroundColour());
    // Without wxTE_PROCESS_ENTER the field would send no EVT_TEXT_ENTER, and a typed number would
    // never arrive. The parent window owns the field, so pageField_ is not deleted here.
    pageField_ = new CustomTextCtrl(style, this, kPageFieldId, wxString(), wxDefaultPosition,
                                    wxDefaultSize, wxTE_PROCESS_ENTER, "CustomTextCtrl");
    pageField_->SetMinSize(wxSize(40, -1));
    pageField_->SetMaxLength(3);

    auto button = [&](int buttonId, const wxString& tooltip, const char* image) {
        return style->CreateBitmapButton(this, buttonId, tooltip, image, wxString(), wxString());
    };
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->AddSpacer(16);
    sizer->Add(button(kButton1Id, "Anfang", "button-first"), 0, wxALIGN_CENTER_VERTICAL);
    sizer->AddSpacer(16);
    sizer->Add(button(kButton2Id, wxString::FromUTF8("zurück"), "button-previous"), 0,
               wxALIGN_CENTER_VERTICAL);
    sizer->AddSpacer(8);
    sizer->Add(pageField_, 0, wxALIGN_CENTER_VERTICAL);
    sizer->AddSpacer(8);
    sizer->Add(button(kButton3Id, "vor", "button-next"), 0, wxALIGN_CENTER_VERTICAL);
    sizer->AddSpacer(16);
    sizer->Add(button(kButton4Id, "Ende", "button-last"), 0, wxALIGN_CENTER_VERTICAL);
    sizer->AddSpacer(16);
    SetSizer(sizer);
}

void UnlimitedNavigator::UpdateControls()
{
    wxBusyCursor busy;
    if (!GetView())
        return;
    const unsigned current = GetCurrentView();
    const unsigned count = GetViewCount();
    // The buttons are not kept as members but found by the ids the constructor gave them, so both
    // places must use the same ids.
    FindWindow(kButton1Id)->Enable(current != 0);
    FindWindow(kButton2Id)->Enable(current != 0);
    // Adding to current rather than subtracting from count keeps an empty document right: with
    // count 0, the unsigned count - 1 would wrap round to the largest value and enable the button.
    FindWindow(kButton3Id)->Enable(current + 1 < count);
    FindWindow(kButton4Id)->Enable(current + 1 < count);
    pageField_->Enable(count != 0);
    pageField_->SetValue(count != 0 ? wxString::Format("%u", GetCurrentPageNumber())
                                    : wxString());
}

void UnlimitedNavigator::OnFirstButton(wxCommandEvent&)
{
    GoToView(0);
}

void UnlimitedNavigator::OnPreviousButton(wxCommandEvent&)
{
    // Relies on the button being disabled at view 0, where there is no view before this one.
    GoToView(GetCurrentView() - 1);
}

void UnlimitedNavigator::OnNextButton(wxCommandEvent&)
{
    GoToView(GetCurrentView() + 1);
}

void UnlimitedNavigator::OnLastButton(wxCommandEvent&)
{
    GoToView(GetViewCount() - 1);
}

void UnlimitedNavigator::OnPageNumberEnter(wxCommandEvent&)
{
    if (!GetView())
        return;
    // Only a whole unsigned decimal number moves; wx's conversion also takes
    // a sign, which a page number never has.
    const wxString text = pageField_->GetValue();
    unsigned long number = 0;
    // An empty field, "+5", "-1" and " 12" all fail here.
    const bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == wxString::npos;
    if (digitsOnly && text.ToULong(&number, 10)) {
        // The cast loses nothing, as the field takes at most three characters, so 999 is the
        // largest number.
        SetPageNumber(static_cast<unsigned>(number));
        SendNavigationEvent();
    } else {
        // Puts the current page number back in place of the refused text.
        UpdateControls();
    }
}
