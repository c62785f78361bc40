/*
 * Chooses the two captions from the cover type each time they are asked for; the centre stays
 * empty.
 */
#include "editor/FacingInnerLegend.h"

#include "model/BookRoot.h"
#include "resources/Cover.h"

namespace {

// Cards whose two inner pages lie one above the other.
bool PagesAboveEachOther(const BookRoot* root)
{
    // A product without a cover counts as kCoverNone and so gets the left and right captions.
    const CoverType type = root->GetCover() ? root->GetCover()->GetType() : kCoverNone;
    return type == kCoverVertical || type == kCoverDuplex;
}

} // namespace

FacingInnerLegend::FacingInnerLegend(NavigationStrategy* navigation) : LegendStrategy(navigation) {}

wxString FacingInnerLegend::GetLeftCaption()
{
    return PagesAboveEachOther(GetRoot()) ? "Innenseite oben" : "Innenseite links";
}

wxString FacingInnerLegend::GetCenterCaption()
{
    return wxString();
}

wxString FacingInnerLegend::GetRightCaption()
{
    return PagesAboveEachOther(GetRoot()) ? "Innenseite unten" : "Innenseite rechts";
}
