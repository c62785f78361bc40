/*
 * Lists page counts with their single-copy price and stores the picked one in the shared settings.
 * The constructor builds the form with an empty list; OnEnter fills it, because the layout and
 * cover it looks up come from the settings and may have changed since. OnNext writes the count
 * back and then has the settings create the book.
 */
#include "products/PageCountSelectDialog.h"

#include "shell/Application.h"
#include "products/PicturePageForm.h"
#include "products/ProductSettings.h"
#include "shop/PriceModel.h"

#include <wx/listbox.h>

PageCountSelectDialog::PageCountSelectDialog(GuiStyle* style, MainDialog* host,
                                             ProductSettings* settings)
    : MainDialogPlugin(style, host), settings_(settings)
{
    BuildPicturePageForm(this, style, "heading-pagecount", wxID_BACKWARD);
    control_ = AddPictureList(this);
    Bind(wxEVT_LISTBOX, &PageCountSelectDialog::OnSelected, this, kPictureChoiceId);
}

void PageCountSelectDialog::OnEnter()
{
    std::vector<CountRow> rows;
    const PageLayout* layout = FindChosenLayout(*settings_);
    const Cover* cover = FindChosenCover(*settings_);
    // Without both a layout and a cover the model is not asked for, and the list is refilled with
    // no rows.
    const PriceModel* model = layout && cover ? GetApplication()->GetPriceModel() : nullptr;
    if (model != nullptr) {
        for (const uint32_t pages : model->GetPageCountTable(*layout, *cover, 1).GetCounts()) {
            const std::unique_ptr<PriceResult> price =
                model->GetPrice(*layout, *cover, pages, 1, nullptr);
            if (price->price.amount >= 0)
                rows.push_back({wxString::Format(L"%u Seiten (%s)", pages, price->price.Format()),
                                pages});
        }
    }
    FillCountList(control_, rows, static_cast<unsigned>(settings_->pageCount));
}

bool PageCountSelectDialog::OnNext()
{
    unsigned pages = 0;
    if (!GetSelectedCount(control_, pages))
        return false;
    // Stored first because CreateBook gets no arguments; the count stays stored even when no book
    // results.
    settings_->pageCount = static_cast<int>(pages);
    return settings_->CreateBook() != nullptr;
}

void PageCountSelectDialog::OnSelected(wxCommandEvent&)
{
    Navigate(1);
}
