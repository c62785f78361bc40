/*
 * Splits a page into a scrolling body and a button row that stays outside the scrolling. The body
 * arrives with its windows already made on the page, so they are moved to the scrolling window
 * before that window takes over the sizer. The shorter overload only supplies the three standard
 * buttons.
 */
#include "order/WizardPageLayout.h"

#include "app/shell/MainDialogPlugin.h"
#include "controls/CustomButton2.h"
#include "controls/GuiStyle.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace {

// Moves the windows `sizer` places that stand on `from` (and the boxes of
// its static box sizers) onto `to`.
void MoveWindows(wxSizer* sizer, wxWindow* from, wxWindow* to)
{
    // The box is not among the sizer's items, so the loop below would leave it on the old parent.
    if (auto* boxed = dynamic_cast<wxStaticBoxSizer*>(sizer)) {
        if (boxed->GetStaticBox()->GetParent() == from)
            boxed->GetStaticBox()->Reparent(to);
    }
    for (wxSizerItem* item : sizer->GetChildren()) {
        // A window with another parent sits inside some container and moves along with that.
        if (item->IsWindow() && item->GetWindow()->GetParent() == from)
            item->GetWindow()->Reparent(to);
        else if (item->IsSizer())
            MoveWindows(item->GetSizer(), from, to);
    }
}

} // namespace

void LayoutWizardPage(GuiStyle* style, MainDialogPlugin* page, wxSizer* body)
{
    LayoutWizardPage(style, page, body,
                     {{kWizardCancelButton, L"Abbrechen"},
                      {kWizardBackButton, L"< Zurück"},
                      {kWizardNextButton, L"Weiter >"}});
}

void LayoutWizardPage(GuiStyle* style, MainDialogPlugin* page, wxSizer* body,
                      std::initializer_list<WizardButton> buttonList)
{
    // Made before the buttons: the body comes first in the tab order.
    auto* bodyPart = new wxScrolledWindow(page, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxVSCROLL | wxBORDER_NONE | wxTAB_TRAVERSAL,
                                          "wizardBody");
    bodyPart->SetFont(page->GetFont());
    bodyPart->SetForegroundColour(page->GetForegroundColour());
    bodyPart->SetBackgroundColour(page->GetBackgroundColour());
    MoveWindows(body, page, bodyPart);
    bodyPart->SetSizer(body);
    page->SetScrollingPart(bodyPart);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    for (const WizardButton& button : buttonList) {
        // The stretch spacer is already one item, so the first button sees a count of 1 and gets
        // no gap; the second sees 2.
        if (buttons->GetItemCount() > 1)
            buttons->AddSpacer(20);
        buttons->Add(style->CreateDialogButton(page, button.id, button.label));
    }

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(20);
    // Only the body stretches, so extra or missing height is taken up there and not by the
    // buttons.
    column->Add(bodyPart, 1, wxEXPAND);
    column->AddSpacer(20);
    column->Add(buttons, 0, wxEXPAND);
    column->AddSpacer(20);

    auto* margins = new wxBoxSizer(wxHORIZONTAL);
    margins->AddSpacer(40);
    margins->Add(column, 1, wxEXPAND);
    margins->AddSpacer(40);
    page->SetSizer(margins);
}
