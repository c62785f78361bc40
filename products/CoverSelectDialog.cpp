/*
 * Fills a picture chooser with the covers of the layout found from the shared wizard settings and
 * writes the chosen cover's name back into them. A click on a picture only asks for the next page;
 * the name is stored in OnNext, which reads the chooser's selection.
 */
#include "products/CoverSelectDialog.h"

#include "controls/ItemChooser.h"
#include "products/PicturePageForm.h"
#include "products/ProductSettings.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"

CoverSelectDialog::CoverSelectDialog(GuiStyle* style, MainDialog* host, ProductSettings* settings)
    : MainDialogPlugin(style, host), settings_(settings)
{
    BuildPicturePageForm(this, style, "heading-cover", wxID_BACKWARD);
    control_ = AddPictureChooser(this, style);
    Bind(wxEVT_BUTTON, &CoverSelectDialog::OnChoice, this, kPictureChoiceId);
}

void CoverSelectDialog::OnEnter()
{
    control_->Clear();
    const PageLayout* layout = FindChosenLayout(*settings_);
    if (layout == nullptr)
        return;
    for (const Cover& cover : layout->GetCovers())
        control_->AddItem(cover.GetDisplayName(), const_cast<Cover*>(&cover));
    control_->Refresh(); // adding paints nothing by itself
}

bool CoverSelectDialog::OnNext()
{
    // The item data are pointers to the layout's own covers; null is taken as nothing chosen.
    const auto* cover = static_cast<const Cover*>(control_->GetItemData(control_->selection));
    if (cover == nullptr)
        return false;
    settings_->coverName = cover->GetName();
    return true;
}

void CoverSelectDialog::OnChoice(wxCommandEvent&)
{
    Navigate(1);
}
