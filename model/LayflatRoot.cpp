/*
 * Fills spreads in plain pairs, left then right. Counting, lookup and removal go to the base's
 * list functions; this class adds the filling order and passes the new page count to the spine
 * after each change.
 */
#include "model/LayflatRoot.h"

#include "model/BookPage.h"
#include "model/FacingPages.h"

wxIMPLEMENT_CLASS(LayflatRoot, BookRoot);

LayflatRoot::LayflatRoot(const PageLayout* layout, const LayoutVariant* variant,
                         const Cover* cover)
    : BoundRoot(layout, variant, cover)
{
}

bool LayflatRoot::FirstPagesUseCoverPadding() { return true; }
bool LayflatRoot::HasFullPageMargins() { return false; }

bool LayflatRoot::AddPage(BookPage* page)
{
    if (!IsOwnPage(page))
        return false;
    const unsigned count = GetPageCount();
    // An even count means that no spread has a free right side: page 0 opens a spread, page 1
    // completes it.
    if (count % 2 == 0) {
        PutLeft(AppendSpread(), page);
        page->SetPageKind(kPageLeft);
    } else {
        PutRight(GetLastSpread(), page);
        page->SetPageKind(kPageRight);
    }
    TrackSpine(count + 1);
    return true;
}

unsigned LayflatRoot::GetPageCount() { return CountListPages(); }

BookPage* LayflatRoot::GetPage(unsigned index) { return GetListPage(index); }

unsigned LayflatRoot::RemoveLastPages(unsigned count)
{
    const unsigned removing = RemoveLastListPages(count);
    // Counted again after the removal, so the spine follows what is left.
    TrackSpine(GetPageCount());
    return removing;
}

unsigned LayflatRoot::GetPageIndex(BookPage* page) { return GetListPageIndex(page); }
