/*
 * Reverses the rows of an image and maps rectangles with the same reflection, which is its own
 * inverse.
 */
#include "render/MirrorHEffect.h"

wxIMPLEMENT_CLASS(MirrorHEffect, ImageMirror);

MirrorHEffect::MirrorHEffect() : ImageMirror("horizontal") {}

void MirrorHEffect::MapRectToSource(const wxRect& rect, const wxSize& filteredSize,
                                    wxRect* out) const
{
    if (!out)
        return;
    // out may be &rect: read everything before writing.
    const wxRect r = rect;
    // In a width of 100, x 10 with width 30 becomes x 60.
    const int W = filteredSize.x;
    *out = wxRect(W - r.x - r.width, r.y, r.width, r.height);
}

wxImage MirrorHEffect::Apply(const wxImage& image) const
{
    if (!image.IsOk())
        return wxImage();
    return image.Mirror(true);
}
