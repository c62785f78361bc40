/*
 * Moves through the book by spread while reporting its length in single pages too; an index beyond
 * the last spread is ignored, so the current view stays.
 */
#include "editor/FacingNavigation.h"

#include "model/BookRoot.h"
#include "model/FacingPages.h"

FacingNavigation::FacingNavigation(Book* book) : NavigationStrategy(book) {}

unsigned FacingNavigation::GetViewCount()
{
    return GetRoot()->GetSpreadCount();
}

void FacingNavigation::SetView(unsigned index)
{
    if (index < GetViewCount())
        index_ = index;
}

unsigned FacingNavigation::GetPageCount()
{
    return GetRoot()->GetPageCount();
}

PrintableArea* FacingNavigation::GetCurrentNode()
{
    return GetRoot()->GetSpread(index_);
}
