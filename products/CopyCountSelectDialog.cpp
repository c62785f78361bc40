/*
 * Offers the priced copy counts of the chosen format and cover as a list and creates the book with
 * the one picked. OnEnter refills the list on every entry, and selecting a row navigates onward at
 * once. OnNext reads the selected row and stores its count in the new book.
 */
#include "products/CopyCountSelectDialog.h"

#include "shell/Application.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "products/PicturePageForm.h"
#include "products/ProductSettings.h"
#include "products/QuantityPrice.h"
#include "shop/PriceModel.h"

#include <wx/listbox.h>

CopyCountSelectDialog::CopyCountSelectDialog(GuiStyle* style, MainDialog* host,
                                             ProductSettings* settings)
    : MainDialogPlugin(style, host), settings_(settings)
{
    BuildPicturePageForm(this, style, "heading-copycount", wxID_BACKWARD);
    control_ = AddPictureList(this);
    Bind(wxEVT_LISTBOX, &CopyCountSelectDialog::OnSelected, this, kPictureChoiceId);
}

void CopyCountSelectDialog::OnEnter()
{
    std::vector<CountRow> rows;
    const PageLayout* layout = FindChosenLayout(*settings_);
    const Cover* cover = FindChosenCover(*settings_);
    // Without a format, cover or price model the rows stay empty, and the list is still refilled
    // so that no old offers remain.
    const PriceModel* model = layout && cover ? GetApplication()->GetPriceModel() : nullptr;
    if (model != nullptr) {
        for (const uint32_t copies : model->GetCopyCounts(*layout, *cover)) {
            // 0 stands for the price per copy of any quantity: no row of its own.
            if (copies == 0)
                continue;
            const std::unique_ptr<PriceResult> price =
                GetQuantityPrice(*model, *layout, *cover, copies);
            // A negative amount means there is no price, so that count gets no row.
            if (price->price.amount >= 0)
                rows.push_back({wxString::Format(L"%u Stück (%s)", copies, price->price.Format()),
                                copies});
        }
    }
    FillCountList(control_, rows, 0);
}

bool CopyCountSelectDialog::OnNext()
{
    unsigned copies = 0;
    // Without a selected row the page stays and no book is created.
    if (!GetSelectedCount(control_, copies))
        return false;
    settings_->pageCount = 0;
    Book* book = settings_->CreateBook();
    if (book == nullptr)
        return false;
    // The count is kept in the book's root, so the book has to exist first.
    book->GetRoot()->SetCopyCount(copies);
    return true;
}

void CopyCountSelectDialog::OnSelected(wxCommandEvent&)
{
    Navigate(1);
}
