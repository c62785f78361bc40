#include "render/HeartShape.h"

wxIMPLEMENT_CLASS(HeartShape, AGGPolygonShape);

HeartShape::HeartShape() : AGGPolygonShape("Herz") {}

std::vector<CubicBezier> HeartShape::GetCurves(const wxRect& rect)
{
    const double x = rect.x;
    const double y = rect.y;
    // A grid of eighths across and sixths down.
    const double u = rect.width * 0.125;
    const double v = rect.height / 6.0;
    return {
        // Straight from the bottom tip up to the left side.
        CubicBezier(x + 4 * u, y + 6 * v, x + 3 * u, y + 5 * v,
                    x + 2 * u, y + 4 * v, x + u, y + 3 * v),
        // Left lobe to the notch at the top centre.
        CubicBezier(x + u, y + 3 * v, x - u, y + v,
                    x + 2 * u, y - v, x + 4 * u, y + v),
        // Right lobe.
        CubicBezier(x + 4 * u, y + v, x + 6 * u, y - v,
                    x + 9 * u, y + v, x + 7 * u, y + 3 * v),
        // Straight back down to the tip.
        CubicBezier(x + 7 * u, y + 3 * v, x + 6 * u, y + 4 * v,
                    x + 5 * u, y + 5 * v, x + 4 * u, y + 6 * v),
    };
}

void HeartShape::GenerateOutline(VertexSink& sink, const wxRect& rect) const
{
    if (!HasArea(rect))
        return;
    FeedCurves(sink, GetCurves(rect));
}
