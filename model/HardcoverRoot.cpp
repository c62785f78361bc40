/*
 * Maps a running page number to spreads whose first one holds a single page on the right. Every
 * index formula here depends on that shift by one, and on no spread but the last lacking a right
 * page. AddPage and RemoveLastPages keep this order, correct the kinds of the pages at the end and
 * then report the new count to the spine.
 */
#include "model/HardcoverRoot.h"

#include "model/BookPage.h"
#include "model/FacingPages.h"

wxIMPLEMENT_CLASS(HardcoverRoot, BookRoot);

HardcoverRoot::HardcoverRoot(const PageLayout* layout, const LayoutVariant* variant,
                             const Cover* cover)
    : BoundRoot(layout, variant, cover)
{
}

bool HardcoverRoot::FirstPagesUseCoverPadding() { return false; }
bool HardcoverRoot::HasFullPageMargins() { return true; }

bool HardcoverRoot::MoveSpread(unsigned from, unsigned to)
{
    // With four spreads, 1 and 2 may move, while 0 and 3 are refused.
    const unsigned count = GetSpreadCount();
    if (from < 1 || to < 1 || from + 1 >= count || to + 1 >= count)
        return false;
    return BookRoot::MoveSpread(from, to);
}

bool HardcoverRoot::AddPage(BookPage* page)
{
    if (!IsOwnPage(page))
        return false;
    const unsigned count = GetPageCount();
    if (count == 0) {
        PutRight(AppendSpread(), page);
        page->SetPageKind(kPageFirst);
    } else if (count % 2 == 1) {
        PutLeft(AppendSpread(), page);
        page->SetPageKind(kPageLast);
    } else {
        // The former last page gets a neighbour and becomes an ordinary left page. Three pages
        // thus lie as spread 0 right, spread 1 left, spread 1 right.
        FacingPages* last = GetLastSpread();
        PutRight(last, page);
        page->SetPageKind(kPageRight);
        if (BookPage* left = LeftOf(last))
            left->SetPageKind(kPageLeft);
    }
    TrackSpine(count + 1);
    return true;
}

unsigned HardcoverRoot::GetPageCount()
{
    const unsigned spreads = GetSpreadCount();
    if (spreads <= 1)
        return spreads == 1 && GetSpread(0)->GetPageCount() > 0 ? 1 : 0;
    // Three spreads hold 1 + 2 + 2 = 5 pages, or 4 when the last right page is missing.
    return GetLastSpread()->GetRightPage() ? 2 * spreads - 1 : 2 * spreads - 2;
}

BookPage* HardcoverRoot::GetPage(unsigned index)
{
    if (index >= GetPageCount())
        return nullptr;
    // Index 0 gives spread 0 right, 1 gives spread 1 left, 2 gives spread 1 right.
    const FacingPages* spread = GetSpread((index + 1) / 2);
    return index % 2 == 1 ? LeftOf(spread) : RightOf(spread);
}

unsigned HardcoverRoot::RemoveLastPages(unsigned count)
{
    const unsigned removing = std::min(count, GetPageCount());
    for (unsigned i = 0; i < removing; ++i) {
        FacingPages* last = GetLastSpread();
        if (last->GetRightPage()) {
            // The page handed back is not kept, so it is destroyed here.
            last->SetRightPage(nullptr);
            if (BookPage* left = LeftOf(last)) {
                left->SetPageKind(kPageLast);
            } else {
                // The first spread held only the first page: an empty spread
                // would still count as one page.
                RemoveLastSpread();
            }
        } else {
            RemoveLastListPage();
        }
    }
    TrackSpine(GetPageCount());
    return removing;
}

unsigned HardcoverRoot::GetPageIndex(BookPage* page)
{
    if (!page)
        return 0;
    for (unsigned k = 0; k < GetSpreadCount(); ++k) {
        const FacingPages* spread = GetSpread(k);
        // One more than the index GetPage takes: the first page answers 1, which leaves 0 for a
        // page not found.
        if (spread->GetRightPage() == page)
            return 2 * k + 1;
        if (spread->GetLeftPage() == page)
            return 2 * k;
    }
    return 0;
}
