#include "order/WizardPageLayout.h"

#include "controls/CustomButton2.h"
#include "controls/GuiStyle.h"

#include <wx/sizer.h>

void LayoutWizardPage(GuiStyle* style, wxWindow* page, wxSizer* body)
{
    LayoutWizardPage(style, page, body,
                     {{kWizardCancelButton, L"Abbrechen"},
                      {kWizardBackButton, L"< Zurück"},
                      {kWizardNextButton, L"Weiter >"}});
}

void LayoutWizardPage(GuiStyle* style, wxWindow* page, wxSizer* body,
                      std::initializer_list<WizardButton> buttonList)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    for (const WizardButton& button : buttonList) {
        if (buttons->GetItemCount() > 1)
            buttons->AddSpacer(20);
        buttons->Add(style->CreateDialogButton(page, button.id, button.label));
    }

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
