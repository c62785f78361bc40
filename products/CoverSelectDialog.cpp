#include "products/CoverSelectDialog.h"

#include "controls/ItemChooser.h"
#include "products/PicturePageForm.h"
#include "products/ProductSettings.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"

CoverSelectDialog::CoverSelectDialog(GuiStyle* style, MainDialog* host, ProductSettings* settings)
    : MainDialogPlugin(style, host), settings(settings)
{
    BuildPicturePageForm(this, style, "heading-cover", wxID_BACKWARD);
    control = AddPictureChooser(this, style);
    Bind(wxEVT_BUTTON, &CoverSelectDialog::OnChoice, this, kPictureChoiceId);
}

void CoverSelectDialog::OnEnter()
{
    control->Clear();
    const PageLayout* layout = FindChosenLayout(*settings);
    if (layout == nullptr)
        return;
    for (const Cover& cover : layout->GetCovers())
        control->AddItem(cover.GetDisplayName(), const_cast<Cover*>(&cover));
}

bool CoverSelectDialog::OnNext()
{
    const auto* cover = static_cast<const Cover*>(control->GetItemData(control->selection));
    if (cover == nullptr)
        return false;
    settings->coverName = cover->GetName();
    return true;
}

void CoverSelectDialog::OnChoice(wxCommandEvent&)
{
    Navigate(1);
}
