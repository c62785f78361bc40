/*
 * Steps through spreads but counts single pages.
 */
#include "editor/FacingCoverNavigation.h"

#include "model/BookRoot.h"
#include "model/FacingPages.h"

FacingCoverNavigation::FacingCoverNavigation(Book* book) : NavigationStrategy(book) {}

unsigned FacingCoverNavigation::GetViewCount()
{
    return GetRoot()->GetSpreadCount();
}

// SetPage also ends here: page 4 becomes spread (4 + 1) / 2 = 2. An index past the end changes
// nothing.
void FacingCoverNavigation::SetView(unsigned index)
{
    if (index < GetViewCount())
        index_ = index;
}

unsigned FacingCoverNavigation::GetPageCount()
{
    return GetRoot()->GetPageCount();
}

PrintableArea* FacingCoverNavigation::GetCurrentNode()
{
    return GetRoot()->GetSpread(index_);
}
