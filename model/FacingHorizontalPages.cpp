/*
 * Fixes the axis of the base class to horizontal and inherits the rest.
 */
#include "model/FacingHorizontalPages.h"

wxIMPLEMENT_CLASS(FacingHorizontalPages, FacingPages);

FacingHorizontalPages::FacingHorizontalPages(BookRoot* root)
    : FacingPages(root, Axis::Horizontal)
{
}
