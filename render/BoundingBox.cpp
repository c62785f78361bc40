#include "render/BoundingBox.h"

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
    AddPoint(wxPoint(r.x, r.y));
    AddPoint(wxPoint(r.x + r.width, r.y + r.height));
}

wxRect BoundingBox::GetRect() const
{
    return wxRect(minX, minY, maxX - minX, maxY - minY);
}
