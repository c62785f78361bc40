/*
 * Grows integer bounds by minimum and maximum, doing sums and differences in 64 bits because they
 * can leave the 32-bit range.
 */
#include "render/BoundingBox.h"

#include "render/PixelRounding.h"

#include <algorithm>

void BoundingBox::AddPoint(const wxPoint& p)
{
    minX = std::min<int32_t>(minX, p.x);
    maxX = std::max<int32_t>(maxX, p.x);
    minY = std::min<int32_t>(minY, p.y);
    maxY = std::max<int32_t>(maxY, p.y);
}

void BoundingBox::AddRect(const wxRect& r)
{
    // Two opposite corners are enough to set all four bounds, also for a negative width or height.
    AddPoint(wxPoint(r.x, r.y));
    AddPoint(wxPoint(ClampToPixel(int64_t(r.x) + r.width), ClampToPixel(int64_t(r.y) + r.height)));
}

wxRect BoundingBox::GetRect() const
{
    return wxRect(minX, minY, ClampToPixel(int64_t(maxX) - minX),
                  ClampToPixel(int64_t(maxY) - minY));
}
