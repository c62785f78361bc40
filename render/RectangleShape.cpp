#include "render/RectangleShape.h"

#include <algorithm>

wxIMPLEMENT_CLASS(RectangleShape, AGGPolygonShape);

RectangleShape::RectangleShape() : AGGPolygonShape("Runde Ecken") {}

std::vector<CubicBezier> RectangleShape::GetCurves(const wxRect& rect)
{
    const double x = rect.x;
    const double y = rect.y;
    const double w = rect.width;
    const double h = rect.height;
    const double r = std::min(w, h) / 6;
    const double q = r * 0.25;
    // Only the corners are curves; the edges are the line-to from one corner's
    // end to the next corner's start.
    return {
        CubicBezier(x, y + r, x, y + q, x + q, y, x + r, y),
        CubicBezier(x + w - r, y, x + w - q, y, x + w, y + q, x + w, y + r),
        CubicBezier(x + w, y + h - r, x + w, y + h - q, x + w - q, y + h, x + w - r, y + h),
        CubicBezier(x + r, y + h, x + q, y + h, x, y + h - q, x, y + h - r),
    };
}

void RectangleShape::GenerateOutline(VertexSink& sink, const wxRect& rect) const
{
    if (!HasArea(rect))
        return;
    FeedCurves(sink, GetCurves(rect));
}
