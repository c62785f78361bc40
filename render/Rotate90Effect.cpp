/*
 * Turns pictures a quarter clockwise and maps rectangles of the turned picture back to the source.
 */
#include "render/Rotate90Effect.h"

wxIMPLEMENT_CLASS(Rotate90Effect, ImageRotation);

Rotate90Effect::Rotate90Effect() : ImageRotation("rechts") {}

void Rotate90Effect::MapRectToSource(const wxRect& rect, const wxSize& filteredSize,
                                     wxRect* out) const
{
    if (!out)
        return;
    // out may be &rect: read everything before writing.
    const wxRect r = rect;
    // The turned width is the source height. With a turned size of 20x30, (2,5,4,6) comes from
    // (5,14,6,4).
    const int W = filteredSize.x;
    *out = wxRect(r.y, W - r.x - r.width, r.height, r.width);
}

wxImage Rotate90Effect::Apply(const wxImage& image) const
{
    if (!image.IsOk())
        return wxImage();
    return image.Rotate90(true);
}
