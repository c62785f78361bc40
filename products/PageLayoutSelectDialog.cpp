/*
 * Offers the layouts that match the settings' product type and stores the name of the picked one.
 * The chooser is filled in the constructor, so productType must be set before the page is built; a
 * later change does not refill it.
 */
#include "products/PageLayoutSelectDialog.h"

#include "shell/Application.h"
#include "controls/ItemChooser.h"
#include "model/BookFactory.h"
#include "products/PicturePageForm.h"
#include "products/ProductSettings.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"

PageLayoutSelectDialog::PageLayoutSelectDialog(GuiStyle* style, MainDialog* host,
                                               ProductSettings* settings)
    : MainDialogPlugin(style, host), settings_(settings)
{
    BuildPicturePageForm(this, style, "heading-layout", wxID_CANCEL);
    control_ = AddPictureChooser(this, style);
    if (const BookFactory* factory = GetApplication()->GetBookFactory()) {
        for (const PageLayout& layout : factory->GetLayouts()) {
            // Each entry carries a pointer to the factory's layout, not a copy, so the layouts
            // must outlive the page's use of them. The cast only drops const for the item data;
            // OnNext reads it back as const.
            if (layout.GetType() == settings->productType)
                control_->AddItem(layout.GetDisplayName(), const_cast<PageLayout*>(&layout));
        }
    }
    Bind(wxEVT_BUTTON, &PageLayoutSelectDialog::OnChoice, this, kPictureChoiceId);
}

bool PageLayoutSelectDialog::OnNext()
{
    const auto* layout = static_cast<const PageLayout*>(control_->GetItemData(control_->selection));
    if (layout == nullptr)
        return false;
    settings_->layoutName = layout->GetName();
    return true;
}

void PageLayoutSelectDialog::OnChoice(wxCommandEvent&)
{
    Navigate(1);
}
