#include "editor/FacingPageNumberLegend.h"

#include "editor/NavigationStrategy.h"
#include "model/BookRoot.h"

FacingPageNumberLegend::FacingPageNumberLegend(NavigationStrategy* navigation)
    : LegendStrategy(navigation)
{
}

wxString FacingPageNumberLegend::GetLeftCaption()
{
    // Without the cover padding the first inner page stands alone on the
    // right: the first spread has no left page.
    const unsigned page = GetNavigation()->GetCurrentPage();
    if (GetRoot()->FirstPagesUseCoverPadding() || page != 0)
        return PageCaption(page + 1);
    return wxString();
}

wxString FacingPageNumberLegend::GetRightCaption()
{
    const unsigned page = GetNavigation()->GetCurrentPage();
    if (GetRoot()->FirstPagesUseCoverPadding())
        return PageCaption(page + 2);
    if (page + 1 >= GetNavigation()->GetPageCount())
        return wxString(); // the last spread ends with its left page
    return PageCaption(page == 0 ? 1 : page + 2);
}

wxString FacingPageNumberLegend::GetCenterCaption()
{
    return wxString();
}
