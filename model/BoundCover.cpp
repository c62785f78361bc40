/*
 * Fills and reads the cover spread of a bound book. The right side is filled first and is also
 * index 0, so the first page added is the front cover.
 */
#include "model/BoundCover.h"

#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/FacingCoverPages.h"
#include "model/Spine.h"
#include "resources/Cover.h"

#include <memory>

namespace BoundCover {

bool AddCoverPage(FacingCoverPages& spread, BookPage* page)
{
    if (!spread.GetRightPage()) {
        // The spread owns the page from here; the raw pointer stays usable below because the
        // spread keeps the page alive.
        spread.SetRightPage(std::unique_ptr<ElementContainer>(page));
        page->SetPageKind(kPageFrontCover);
        return true;
    }
    if (!spread.GetLeftPage()) {
        spread.SetLeftPage(std::unique_ptr<ElementContainer>(page));
        page->SetPageKind(kPageBackCover);
        return true;
    }
    return false;
}

BookPage* GetCoverPage(const FacingCoverPages& spread, unsigned index)
{
    switch (index) {
    case 0:
        return dynamic_cast<BookPage*>(spread.GetRightPage());
    case 1:
        return dynamic_cast<BookPage*>(spread.GetLeftPage());
    default:
        return nullptr;
    }
}

bool SetSpine(FacingCoverPages& spread, const BookRoot& root, Spine* spine)
{
    // Tested before the unique_ptr is made: wrapping a refused spine would delete it while the
    // caller still owns it.
    if (!spine || spine->GetRoot() != &root || spread.GetSpine())
        return false;
    spread.SetSpine(std::unique_ptr<Spine>(spine));
    return true;
}

void TrackSpine(FacingCoverPages& spread, const Cover& cover, unsigned pageCount)
{
    if (Spine* spine = spread.GetSpine())
        spine->SetVariant(cover.FindSpineVariant(pageCount));
}

} // namespace BoundCover
