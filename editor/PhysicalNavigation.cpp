/*
 * Maps one index to a page in either the cover list or the content list of the root, checking it
 * against the current count both when it is set and when the node is fetched.
 */
#include "editor/PhysicalNavigation.h"

#include "model/BookPage.h"
#include "model/BookRoot.h"

PhysicalNavigation::PhysicalNavigation(Book* book, bool coverPages, bool singleCoverView,
                                       bool turnBacks)
    : NavigationStrategy(book), coverPages_(coverPages), singleCoverView_(singleCoverView),
      turnBacks_(turnBacks)
{
}

unsigned PhysicalNavigation::GetPageCount()
{
    if (!coverPages_)
        return GetRoot()->GetPageCount();
    const unsigned count = GetRoot()->GetCoverPageCount();
    // Three covers with the flag set give 1, so only index 0 is accepted; no covers stay 0.
    return count >= 2 && singleCoverView_ ? 1 : count;
}

void PhysicalNavigation::SetPage(unsigned index)
{
    if (index < GetPageCount())
        index_ = index;
}

PrintableArea* PhysicalNavigation::GetCurrentNode()
{
    // Checked again because the count is taken afresh from the root; an empty list fails even at
    // index 0.
    if (index_ >= GetPageCount())
        return nullptr;
    BookRoot* root = GetRoot();
    return coverPages_ ? root->GetCoverPage(index_) : root->GetPage(index_);
}
