/*
 * Defines ImageFilter's wx class information and the identity mapping that subclasses inherit
 * unless they override it.
 */
#include "render/ImageFilter.h"

wxIMPLEMENT_ABSTRACT_CLASS(ImageFilter, NamedObject);

void ImageFilter::MapRectToSource(const wxRect& rect, const wxSize& /*filteredSize*/,
                                  wxRect* out) const
{
    if (out)
        *out = rect;
}
