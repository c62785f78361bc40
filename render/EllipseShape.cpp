#include "render/EllipseShape.h"

#include "render/PixelRounding.h"

wxIMPLEMENT_CLASS(EllipseShape, AGGPolygonShape);

EllipseShape::EllipseShape() : AGGPolygonShape("Ellipse") {}

std::vector<CubicBezier> EllipseShape::GetCurves(const wxRect& rect)
{
    const double x = rect.x;
    const double y = rect.y;
    const double w = rect.width;
    const double h = rect.height;
    // Integer halves: an odd width puts the top and bottom points half a pixel
    // left of the true centre.
    const double halfW = rect.width / 2;
    const double halfH = rect.height / 2;
    // 0.223857625 = (1 - 0.552284750) / 2: the quarter-ellipse control distance
    // measured from the rectangle's edge instead of from the centre.
    const double a = RoundToPixel(w * 0.223857625);
    const double b = RoundToPixel(h * 0.223857625);
    return {
        CubicBezier(x, y + halfH, x, y + b, x + a, y, x + halfW, y),
        CubicBezier(x + halfW, y, x + w - a, y, x + w, y + b, x + w, y + halfH),
        CubicBezier(x + w, y + halfH, x + w, y + h - b, x + w - a, y + h, x + halfW, y + h),
        CubicBezier(x + halfW, y + h, x + a, y + h, x, y + h - b, x, y + halfH),
    };
}

void EllipseShape::GenerateOutline(VertexSink& sink, const wxRect& rect) const
{
    if (!HasArea(rect))
        return;
    FeedCurves(sink, GetCurves(rect));
}
