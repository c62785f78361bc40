/*
 * Keeps calendar pages two to a spread, left side first and without gaps, so page i sits in spread
 * i / 2. Adding and moving pages both depend on this order.
 */
#include "model/CalendarRoot.h"

#include "model/BookPage.h"
#include "model/CalendarBackDecorator.h"
#include "model/FacingPages.h"

#include <vector>

wxIMPLEMENT_CLASS(CalendarRoot, BookRoot);

CalendarRoot::CalendarRoot(const PageLayout* layout, const LayoutVariant* variant,
                           const Cover* cover)
    : SheetRoot(layout, variant, cover)
{
}

bool CalendarRoot::MovePage(unsigned from, unsigned to)
{
    const unsigned count = GetPageCount();
    if (from == to || from >= count || to >= count)
        return false;
    // Take every page out in order, move one, and lay them out again two a
    // spread: the pages between shift across the spread borders.
    std::vector<std::unique_ptr<ElementContainer>> pages;
    // Empty sides are taken along as null, which keeps two slots per spread: three pages give four
    // slots, the last one null. As from and to are below the page count, that null stays last.
    for (unsigned k = 0; k < GetSpreadCount(); ++k) {
        FacingPages* spread = GetSpread(k);
        pages.push_back(spread->SetLeftPage(nullptr));
        pages.push_back(spread->SetRightPage(nullptr));
    }
    std::unique_ptr<ElementContainer> moving = std::move(pages[from]);
    pages.erase(pages.begin() + from);
    pages.insert(pages.begin() + (from < to ? to - 1 : to), std::move(moving));
    for (size_t i = 0; i < pages.size(); ++i) {
        FacingPages* spread = GetSpread(unsigned(i / 2));
        if (i % 2 == 0)
            spread->SetLeftPage(std::move(pages[i]));
        else
            spread->SetRightPage(std::move(pages[i]));
    }
    return true;
}

bool CalendarRoot::AddPage(BookPage* page)
{
    if (!IsOwnPage(page))
        return false;
    // An even count means all spreads are full: the third page opens a new spread, the fourth goes
    // on its right.
    if (GetPageCount() % 2 == 0)
        PutLeft(AppendSpread(), page);
    else
        PutRight(GetLastSpread(), page);
    // The same kind on either side, so MovePage can change a page's side without setting it again.
    page->SetPageKind(kPageLeft);
    return true;
}

std::unique_ptr<SimpleDecorator> CalendarRoot::CreateBackSide(BookPage* page)
{
    return std::make_unique<CalendarBackDecorator>(page);
}
