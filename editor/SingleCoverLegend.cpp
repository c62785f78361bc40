/*
 * Captions a cover by the current page: page 0 gives "Vorderseite", any other page "Rückseite",
 * while the centre and right captions stay empty.
 */
#include "editor/SingleCoverLegend.h"

#include "editor/NavigationStrategy.h"

SingleCoverLegend::SingleCoverLegend(NavigationStrategy* navigation) : LegendStrategy(navigation) {}

wxString SingleCoverLegend::GetLeftCaption()
{
    if (GetNavigation()->GetCurrentPage() == 0)
        return "Vorderseite";
    return wxString::FromUTF8("Rückseite");
}

wxString SingleCoverLegend::GetCenterCaption()
{
    return wxString();
}

wxString SingleCoverLegend::GetRightCaption()
{
    return wxString();
}
