/*
 * Places outer tips and inner corners in turn, 36 degrees apart around the rectangle's centre, as
 * one move-to and nine line-tos.
 */
#include "render/StarShape.h"

#include "render/PixelRounding.h"
#include "render/VertexSink.h"

#include <cmath>

wxIMPLEMENT_CLASS(StarShape, AGGPolygonShape);

StarShape::StarShape() : AGGPolygonShape("Stern") {}

void StarShape::GenerateOutline(VertexSink& sink, const wxRect& rect) const
{
    if (!HasArea(rect))
        return;
    const double cx = double(rect.x) + rect.width / 2;
    const double cy = double(rect.y) + rect.height / 2;
    // Integer halving drops an odd pixel: a width of 101 gives a radius of 50 and a centre 50
    // right of rect.x.
    const double rx = rect.width / 2;
    const double ry = rect.height / 2;
    for (int i = 0; i < 5; ++i) {
        const double outer = i * 2 * M_PI / 5 - M_PI / 2;
        sink.AddVertex(cx + RoundToPixel(std::cos(outer) * rx),
                       cy + RoundToPixel(std::sin(outer) * ry),
                       i == 0 ? VertexSink::kMoveTo : VertexSink::kLineTo);
        const double inner = (2 * i + 1) * M_PI / 5 - M_PI / 2;
        sink.AddVertex(cx + RoundToPixel(rx * std::cos(inner) * 0.5),
                       cy + RoundToPixel(ry * std::sin(inner) * 0.5), VertexSink::kLineTo);
    }
}
