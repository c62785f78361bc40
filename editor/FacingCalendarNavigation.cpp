/*
 * Steps through the spreads with one index that serves as both view and page; an index past the
 * last spread is ignored and the current one stays.
 */
#include "editor/FacingCalendarNavigation.h"

#include "model/BookRoot.h"
#include "model/FacingPages.h"

FacingCalendarNavigation::FacingCalendarNavigation(Book* book) : NavigationStrategy(book) {}

unsigned FacingCalendarNavigation::GetViewCount()
{
    return GetRoot()->GetSpreadCount();
}

void FacingCalendarNavigation::SetView(unsigned index)
{
    if (index < GetViewCount())
        index_ = index;
}

PrintableArea* FacingCalendarNavigation::GetCurrentNode()
{
    return GetRoot()->GetSpread(index_);
}
