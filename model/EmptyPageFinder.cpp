/*
 * Decides whether a page counts as filled and, walking page by page, lists the numbers of those
 * that do not, without regard to boxes of neighbouring pages.
 */
#include "model/EmptyPageFinder.h"

#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/FacingCoverPages.h"
#include "model/ImageElement.h"

bool IsFilledPage(ElementContainer* page)
{
    if (page->IsComplete())
        return true;
    // Only the cover spread draws a picture of its own across its parts.
    auto* cover = dynamic_cast<FacingCoverPages*>(page->GetSpread());
    // The cast also gives null for a page without a spread, which therefore counts as empty here.
    if (!cover || !cover->GetSpreadBackground())
        return false;
    ImageElement* picture = cover->GetBackgroundElement();
    return !picture->IsEmpty() && picture->IsComplete();
}

EmptyPageFinder::EmptyPageFinder(BookRoot* root, std::vector<int>* result)
    : root_(root), result_(result)
{
}

void EmptyPageFinder::VisitPageBegin(BookPage* page)
{
    if (!IsFilledPage(page))
        result_->push_back(int(root_->GetPageIndex(page)));
}
