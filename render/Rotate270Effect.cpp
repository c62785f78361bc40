/*
 * Turns pictures a quarter anticlockwise and maps rectangles of the turned picture back to the
 * source.
 */
#include "render/Rotate270Effect.h"

wxIMPLEMENT_CLASS(Rotate270Effect, ImageRotation);

Rotate270Effect::Rotate270Effect() : ImageRotation("links") {}

void Rotate270Effect::MapRectToSource(const wxRect& rect, const wxSize& filteredSize,
                                      wxRect* out) const
{
    if (!out)
        return;
    // out may be &rect: read everything before writing.
    const wxRect r = rect;
    // The turned height is the source width. With a turned size of 20x30, (2,5,4,6) comes from
    // (19,2,6,4).
    const int H = filteredSize.y;
    *out = wxRect(H - r.y - r.height, r.x, r.height, r.width);
}

wxImage Rotate270Effect::Apply(const wxImage& image) const
{
    if (!image.IsOk())
        return wxImage();
    return image.Rotate90(false);
}
