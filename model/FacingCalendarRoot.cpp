/*
 * Keeps calendar pages in pairs, the upper one as a spread's left page and the lower one as its
 * right page. AddPage tells the two apart only by whether the page count is even, so pages must
 * arrive in turn: upper, lower, upper. MovePage relies on the same pairing when it halves page
 * numbers to find their spreads.
 */
#include "model/FacingCalendarRoot.h"

#include "model/BookPage.h"
#include "model/CalendarBackDecorator.h"
#include "model/FacingPages.h"

#include <vector>

wxIMPLEMENT_CLASS(FacingCalendarRoot, BookRoot);

FacingCalendarRoot::FacingCalendarRoot(const PageLayout* layout, const LayoutVariant* variant,
                                       const Cover* cover)
    : SheetRoot(layout, variant, cover)
{
}

bool FacingCalendarRoot::MovePage(unsigned from, unsigned to)
{
    const unsigned count = GetPageCount();
    if (from >= count || to >= count)
        return false;
    // Only the upper pages move, from spread to spread; each lower page
    // stays with its spread.
    const unsigned fromSpread = from / 2;
    const unsigned toSpread = to / 2;
    // Pages 4 and 5 both belong to spread 2, so a move between them changes nothing and still
    // succeeds.
    if (fromSpread == toSpread)
        return true;
    // The vector owns all upper pages while they are reordered; the second loop must hand every
    // one back to a spread.
    std::vector<std::unique_ptr<ElementContainer>> upper;
    for (unsigned k = 0; k < GetSpreadCount(); ++k)
        upper.push_back(GetSpread(k)->SetLeftPage(nullptr));
    std::unique_ptr<ElementContainer> moving = std::move(upper[fromSpread]);
    upper.erase(upper.begin() + fromSpread);
    // The page goes in front of the one held by the target spread. Erasing shifted later entries
    // down by one, hence the - 1: with A B C D, spread 0 to 3 gives B C A D.
    upper.insert(upper.begin() + (fromSpread < toSpread ? toSpread - 1 : toSpread),
                 std::move(moving));
    for (unsigned k = 0; k < GetSpreadCount(); ++k)
        GetSpread(k)->SetLeftPage(std::move(upper[k]));
    return true;
}

bool FacingCalendarRoot::AddPage(BookPage* page)
{
    if (!IsOwnPage(page))
        return false;
    if (GetPageCount() % 2 == 0) {
        PutLeft(AppendSpread(), page);
        page->SetPageKind(kPageLeft);
    } else {
        // The lower half of a standing calendar's sheet shows the month grid
        // only.
        PutRight(GetLastSpread(), page);
        page->SetPageKind(kPageRight);
        page->SetEditable(false);
    }
    return true;
}

std::unique_ptr<SimpleDecorator> FacingCalendarRoot::CreateBackSide(BookPage* page)
{
    return std::make_unique<CalendarBackDecorator>(page);
}
