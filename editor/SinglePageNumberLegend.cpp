/*
 * Shows the current page's number as the left caption: the navigation counts from 0, so page 0
 * reaches PageCaption as 1.
 */
#include "editor/SinglePageNumberLegend.h"

#include "editor/NavigationStrategy.h"

SinglePageNumberLegend::SinglePageNumberLegend(NavigationStrategy* navigation)
    : LegendStrategy(navigation)
{
}

wxString SinglePageNumberLegend::GetLeftCaption()
{
    return PageCaption(GetNavigation()->GetCurrentPage() + 1);
}

wxString SinglePageNumberLegend::GetCenterCaption()
{
    return wxString();
}

wxString SinglePageNumberLegend::GetRightCaption()
{
    return wxString();
}
