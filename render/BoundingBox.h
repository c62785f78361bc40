// The smallest axis-aligned rectangle around points and rectangles added one
// by one. Used by outlines, SVG bounds and page layout.
#pragma once

#include <wx/gdicmn.h>

#include <cstdint>

class BoundingBox {
public:
    // An empty box: minimum bounds at 2^28, maximum bounds at -2^28, so the
    // first point added sets both.
    BoundingBox() = default;

    void AddPoint(const wxPoint& p);
    // Widens the box to r.x .. r.x + r.width and r.y .. r.y + r.height.
    void AddRect(const wxRect& r);
    // (minX, minY, maxX - minX, maxY - minY); an empty box gives a negative size.
    wxRect GetRect() const;

    int32_t minX = kEmptyMin;
    int32_t minY = kEmptyMin;
    int32_t maxX = -kEmptyMin;
    int32_t maxY = -kEmptyMin;

private:
    static constexpr int32_t kEmptyMin = int32_t(1) << 28;
};
