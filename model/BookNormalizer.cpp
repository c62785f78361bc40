/*
 * Joins the two pages when the visit of their spread begins, so the rest of that walk already
 * finds the boxes on the left page. The root must report facing pages, or a facing cover for the
 * cover spread.
 */
#include "model/BookNormalizer.h"

#include "model/BookRoot.h"
#include "model/FacingCoverPages.h"
#include "model/Spine.h"
#include "resources/Cover.h"

namespace {

bool IsVertical(BookRoot* root)
{
    const CoverType type = root->GetCover()->GetType();
    return type == kCoverVertical || type == kCoverDuplex;
}

} // namespace

void BookNormalizer::VisitSpreadBegin(FacingPages* spread)
{
    BookRoot* root = spread->GetRoot();
    if (root != nullptr && root->HasFacingPages() && !IsVertical(root))
        JoinPages(spread->GetLeftPage(), spread->GetRightPage(), 0);
}

void BookNormalizer::VisitCoverSpreadBegin(FacingCoverPages* spread)
{
    BookRoot* root = spread->GetRoot();
    if (root != nullptr && root->HasFacingCover() && !IsVertical(root))
        JoinPages(spread->GetLeftPage(), spread->GetRightPage(), spread->GetSpineSize());
}

void BookNormalizer::JoinPages(ElementContainer* left, ElementContainer* right, int gap)
{
    if (left == nullptr || right == nullptr)
        return;
    // With a left page 2000 wide and a gap of 50, a box at x = 100 moves to x = 2150.
    const int shift = left->GetSize().x + gap;
    // The count is taken once, and each step removes the box at index 0, which keeps the order.
    for (size_t count = right->GetElementCount(); count > 0; --count) {
        std::unique_ptr<Element> element = right->RemoveElement(right->GetElement(0));
        if (!element)
            return; // a page that cannot be changed
        const wxPoint position = element->GetPosition();
        element->SetPosition(wxPoint(position.x + shift, position.y));
        left->AddElement(std::move(element));
    }
}
