/*
 * Judges the pages of a book spread by spread instead of one at a time. Both visitor methods lead
 * to CheckSpread, which asks IsFilledPage about each page and lets a neighbour's box that reaches
 * far enough over the fold save an empty one. The rest go through Append into the caller's vector,
 * so root and vector must outlive the walk.
 */
#include "model/EmptyFacingPageFinder.h"

#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/EmptyPageFinder.h"
#include "model/FacingCoverPages.h"
#include "resources/Cover.h"

EmptyFacingPageFinder::EmptyFacingPageFinder(BookRoot* root, std::vector<int>* result)
    : root_(root), result_(result)
{
    const CoverType type = root->GetCover()->GetType();
    vertical_ = type == kCoverVertical || type == kCoverDuplex;
}

void EmptyFacingPageFinder::VisitSpreadBegin(FacingPages* spread)
{
    CheckSpread(spread);
}

void EmptyFacingPageFinder::VisitCoverSpreadBegin(FacingCoverPages* spread)
{
    CheckSpread(spread);
}

void EmptyFacingPageFinder::Append(ElementContainer* page)
{
    auto* bookPage = dynamic_cast<BookPage*>(page);
    // A part that is not a BookPage has no index to ask for and is listed as 0.
    result_->push_back(bookPage != nullptr ? int(root_->GetPageIndex(bookPage)) : 0);
}

void EmptyFacingPageFinder::CheckSpread(FacingPages* spread)
{
    ElementContainer* left = spread->GetLeftPage();
    ElementContainer* right = spread->GetRightPage();
    // A lone page has no neighbour whose box could reach into it, so its own state decides; a
    // spread without pages adds nothing.
    if (left == nullptr || right == nullptr) {
        ElementContainer* only = left != nullptr ? left : right;
        if (only != nullptr && !IsFilledPage(only))
            Append(only);
        return;
    }

    const wxSize size = left->GetSize();
    const int width = size.x;
    const int height = size.y;
    // A box of the right page reaching into the left one, in the right
    // page's coordinates: x (or y) below minus a tenth of the page.
    auto reachesBack = [&](const wxRect& box) {
        // With a width of 1000 a box at x = -101 counts, one at -100 does not. The sideways test
        // applies to vertical covers too.
        return (vertical_ && box.y < -(height / 10)) || box.x < -(width / 10);
    };
    auto reachesOn = [&](const wxRect& box) {
        return (vertical_ && box.y + box.height > height + height / 10) ||
               box.x + box.width > width + width / 10;
    };
    auto anyReaches = [](ElementContainer* page, const auto& reaches) {
        for (const auto& element : page->GetElements())
            if (reaches(element->GetTransformedBounds()))
                return true;
        return false;
    };

    // Left before right, so that the numbers of a spread keep the page order.
    if (!IsFilledPage(left) && !anyReaches(right, reachesBack))
        Append(left);
    if (!IsFilledPage(right) && !anyReaches(left, reachesOn))
        Append(right);
}
