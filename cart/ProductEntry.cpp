#include "cart/ProductEntry.h"

#include "model/Book.h"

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
    // A product without a price (-1) makes the cart not orderable; it
    // counts nothing rather than lowering the other lines meanwhile.
    if (price->price.amount < 0)
        return 0;
    return int64_t(price->price.amount) - price->discountAmount.amount - actionDiscount;
}
