#include "order/WizardPageLayout.h"

#include "controls/CustomButton2.h"
#include "controls/GuiStyle.h"

#include <wx/sizer.h>

void LayoutWizardPage(GuiStyle* style, wxWindow* page, wxSizer* body)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(style->CreateDialogButton(page, kWizardCancelButton, L"Abbrechen"));
    buttons->AddSpacer(20);
    buttons->Add(style->CreateDialogButton(page, kWizardBackButton, L"< Zurück"));
    buttons->AddSpacer(20);
    buttons->Add(style->CreateDialogButton(page, kWizardNextButton, L"Weiter >"));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(20);
    column->Add(body, 1, wxEXPAND);
    column->AddSpacer(20);
    column->Add(buttons, 0, wxEXPAND);
    column->AddSpacer(20);

    auto* margins = new wxBoxSizer(wxHORIZONTAL);
    margins->AddSpacer(40);
    margins->Add(column, 1, wxEXPAND);
    margins->AddSpacer(40);
    page->SetSizer(margins);
}
