/*
 * Supplies fixed captions for the two cover sides, while the centre caption depends on the product
 * and is empty when it has no spine.
 */
#include "editor/FacingCoverLegend.h"

#include "model/BookRoot.h"

FacingCoverLegend::FacingCoverLegend(NavigationStrategy* navigation) : LegendStrategy(navigation) {}

wxString FacingCoverLegend::GetLeftCaption()
{
    return wxString::FromUTF8("Rückseite");
}

wxString FacingCoverLegend::GetCenterCaption()
{
    return GetRoot()->GetSpine() ? wxString::FromUTF8("Buchrücken") : wxString();
}

wxString FacingCoverLegend::GetRightCaption()
{
    return "Vorderseite";
}
