#include "shop/cart/ProductEntry.h"

#include "model/Book.h"

#include <algorithm>

ProductEntry::ProductEntry(Book* book, WorkMode* workMode, int32_t copies,
                           const OptionChoices& options)
    : book(book), workMode(workMode), copies(copies), options(options)
{
}

const wxString& ProductEntry::GetPath() const
{
    return book->GetPath();
}

int64_t ProductEntry::GetAmount() const
{
    if (!price)
        return 0;
    // The discounts are capped at the line; a product without a price (-1)
    // counts nothing rather than lowering the other lines.
    const int64_t amount =
        int64_t(price->price.amount) - price->discountAmount.amount - actionDiscount;
    return std::max<int64_t>(amount, 0);
}
