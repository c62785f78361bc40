/*
 * Reverses the order of an image's rows and maps rectangles with the same reflection, which is its
 * own inverse.
 */
#include "render/MirrorVEffect.h"

wxIMPLEMENT_CLASS(MirrorVEffect, ImageMirror);

MirrorVEffect::MirrorVEffect() : ImageMirror("vertikal") {}

void MirrorVEffect::MapRectToSource(const wxRect& rect, const wxSize& filteredSize,
                                    wxRect* out) const
{
    if (!out)
        return;
    // out may be &rect: read everything before writing.
    const wxRect r = rect;
    // In a height of 100, y 10 with height 30 becomes y 60.
    const int H = filteredSize.y;
    *out = wxRect(r.x, H - r.y - r.height, r.width, r.height);
}

wxImage MirrorVEffect::Apply(const wxImage& image) const
{
    if (!image.IsOk())
        return wxImage();
    return image.Mirror(false);
}
