/*
 * Answers price questions about a Book by turning it into the layout, cover and page count that
 * the virtual queries take. Each overload reads these from the book's root at the time of the
 * call, so nothing is remembered between calls. Except for the expiry check, the methods only
 * forward, and the lookup rules belong to the implementation of the virtual functions.
 */
#include "shop/PriceModel.h"

#include "model/BookRoot.h"

namespace {

// A book's root always has its format and cover.
const PageLayout& LayoutOf(const Book& book)
{
    return *book.GetRoot()->GetPageLayout();
}

const Cover& CoverOf(const Book& book)
{
    return *book.GetRoot()->GetCover();
}

uint32_t PageCountOf(const Book& book)
{
    return book.GetRoot()->GetTotalPageCount();
}

} // namespace

// The comparison is strict: a list is still valid in the very second of its expiry. Without an
// expiry GetExpiry gives 0, which lies before any present-day time, so such a list counts as
// expired.
bool PriceModel::IsExpired(Book::Clock clock) const
{
    // Both sides count local wall-clock seconds, as the price list does.
    return GetExpiry() < Book::ToLocalSeconds(clock());
}

const std::vector<uint32_t>& PriceModel::GetCopyCounts(const Book& book) const
{
    return GetCopyCounts(LayoutOf(book), CoverOf(book));
}

const PageCountTable& PriceModel::GetPageCountTable(const Book& book, uint32_t copies) const
{
    return GetPageCountTable(LayoutOf(book), CoverOf(book), copies);
}

const DiscountList* PriceModel::GetDiscounts(const Book& book) const
{
    return GetDiscounts(LayoutOf(book), CoverOf(book));
}

const wxArrayString& PriceModel::GetOptionNames(const Book& book) const
{
    return GetOptionNames(LayoutOf(book), CoverOf(book));
}

Money PriceModel::GetOptionPrice(const Book& book, const wxString& option,
                                 const wxString& value) const
{
    // Copy count 0 asks for the per-copy price, not that of a set record.
    return GetOptionPrice(LayoutOf(book), CoverOf(book), PageCountOf(book), 0, option, value);
}

Money PriceModel::GetOptionPrice(const Book& book, uint32_t copies, const wxString& option,
                                 const wxString& value) const
{
    return GetOptionPrice(LayoutOf(book), CoverOf(book), PageCountOf(book), copies, option,
                          value);
}

Money PriceModel::GetOptionPrice(const Book& book, uint32_t pages, uint32_t copies,
                                 const wxString& option, const wxString& value) const
{
    // The page count comes from the caller, so a size the book does not have yet can be priced.
    return GetOptionPrice(LayoutOf(book), CoverOf(book), pages, copies, option, value);
}

std::unique_ptr<PriceResult> PriceModel::GetPrice(const Book& book, uint32_t copies,
                                                  const OptionChoices* choices) const
{
    return GetPrice(LayoutOf(book), CoverOf(book), PageCountOf(book), copies, choices);
}

std::unique_ptr<PriceResult> PriceModel::GetPriceFor(const Book& book, uint32_t pages,
                                                     uint32_t copies,
                                                     const OptionChoices* choices) const
{
    return GetPrice(LayoutOf(book), CoverOf(book), pages, copies, choices);
}

std::unique_ptr<ShippingCost> PriceModel::GetShippingCost(const Book& book, uint32_t copies,
                                                          int32_t paymentType) const
{
    // This prices the line as if shipped alone; products shipped together go through
    // GetGroupShippingCost.
    return GetProductShippingCost(LayoutOf(book), CoverOf(book), PageCountOf(book), copies,
                                  paymentType);
}

std::unique_ptr<ShippingCost> PriceModel::GetShippingCostFor(const Book& book, uint32_t pages,
                                                             uint32_t copies,
                                                             int32_t paymentType) const
{
    return GetProductShippingCost(LayoutOf(book), CoverOf(book), pages, copies, paymentType);
}
