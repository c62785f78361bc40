#include "render/FlowerShape.h"

wxIMPLEMENT_CLASS(FlowerShape, AGGPolygonShape);

FlowerShape::FlowerShape() : AGGPolygonShape("Blume") {}

std::vector<CubicBezier> FlowerShape::GetCurves(const wxRect& rect)
{
    const double w = rect.width;
    const double h = rect.height;
    const double cx = rect.x + 0.5 * w;
    const double cy = rect.y + 0.5 * h;
    // The petals are laid out on a hexagon of side f (a fifth of the width) and
    // then stretched vertically by l to fill the height. The constants are kept
    // exactly as they are, down to the double just below 2, so that outlines
    // stored as masks and drawn borders match to the last bit.
    const double f = w / 5;
    const double s = f * 1.7320508075688774;
    const double t = f * 3.464101615137755 / 3.2;
    const double A = f * 1.9999999999999998 / 3.2;
    const double l = h / (2 * f + 2 * s);
    const double m = cy - s * l;
    const double o = l * (s + 4 * f / 3.2);
    const double B = l * (A + s);
    const double D = cy - A * l;
    const double E = cy + A * l;
    const double F = cy + B;
    const double G = cy + s * l;
    const double H = cy + o;
    return {
        CubicBezier(cx - f, m, cx - f, cy - o, cx + f, cy - o, cx + f, m),
        CubicBezier(cx + f, m, cx + f + t, cy - B, cx + 2 * f + t, D, cx + 2 * f, cy),
        CubicBezier(cx + 2 * f, cy, cx + 2 * f + t, E, cx + f + t, F, cx + f, G),
        CubicBezier(cx + f, G, cx + f, H, cx - f, H, cx - f, G),
        CubicBezier(cx - f, G, cx - f - t, F, cx - 2 * f - t, E, cx - 2 * f, cy),
        CubicBezier(cx - 2 * f, cy, cx - 2 * f - t, D, cx - f - t, cy - B, cx - f, m),
    };
}

void FlowerShape::GenerateOutline(VertexSink& sink, const wxRect& rect) const
{
    if (!HasArea(rect))
        return;
    FeedCurves(sink, GetCurves(rect));
}
