#include "render/MirrorBothEffect.h"

wxIMPLEMENT_CLASS(MirrorBothEffect, ImageMirror);

MirrorBothEffect::MirrorBothEffect() : ImageMirror("beides") {}

void MirrorBothEffect::MapRectToSource(const wxRect& rect, const wxSize& filteredSize,
                                       wxRect* out) const
{
    if (!out)
        return;
    // out may be &rect: read everything before writing.
    const wxRect r = rect;
    const int W = filteredSize.x;
    const int H = filteredSize.y;
    *out = wxRect(W - r.x - r.width, H - r.y - r.height, r.width, r.height);
}

wxImage MirrorBothEffect::Apply(const wxImage& image) const
{
    if (!image.IsOk())
        return wxImage();
    return image.Mirror(true).Mirror(false);
}
