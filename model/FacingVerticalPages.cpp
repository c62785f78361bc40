/*
 * Picks the vertical axis; the base spread does the rest.
 */
#include "model/FacingVerticalPages.h"

wxIMPLEMENT_CLASS(FacingVerticalPages, FacingPages);

FacingVerticalPages::FacingVerticalPages(BookRoot* root) : FacingPages(root, Axis::Vertical) {}
