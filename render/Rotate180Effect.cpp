#include "render/Rotate180Effect.h"

wxIMPLEMENT_CLASS(Rotate180Effect, ImageRotation);

Rotate180Effect::Rotate180Effect() : ImageRotation("180") {}

void Rotate180Effect::MapRectToSource(const wxRect& rect, const wxSize& filteredSize,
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

wxImage Rotate180Effect::Apply(const wxImage& image) const
{
    if (!image.IsOk())
        return wxImage();
    return image.Mirror(true).Mirror(false);
}
