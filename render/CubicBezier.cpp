/*
 * Stores the four points of a cubic segment and turns them into line vertices on request. FeedTo
 * sends the start itself, so that the caller can choose between opening an outline and continuing
 * one, and takes the remaining points from AGG.
 */
#include "render/CubicBezier.h"

#include <agg_curves.h>

CubicBezier::CubicBezier(double startX_, double startY_, double control1X_, double control1Y_,
                         double control2X_, double control2Y_, double endX_, double endY_)
    : startX(startX_), startY(startY_), control1X(control1X_), control1Y(control1Y_),
      control2X(control2X_), control2Y(control2Y_), endX(endX_), endY(endY_)
{
}

CubicBezier::CubicBezier(const wxPoint& start, const wxPoint& control1, const wxPoint& control2,
                         const wxPoint& end)
    : CubicBezier(start.x, start.y, control1.x, control1.y, control2.x, control2.y, end.x, end.y)
{
}

void CubicBezier::FeedTo(VertexSink& sink, bool first) const
{
    sink.AddVertex(startX, startY, first ? VertexSink::kMoveTo : VertexSink::kLineTo);

    agg::curve4_div curve;
    // At scale 1 the flatness tolerance is measured in the units of the coordinates passed in. The
    // two zeros below switch off AGG's additional angle and cusp tests.
    curve.approximation_scale(1.0);
    curve.angle_tolerance(0.0);
    curve.cusp_limit(0.0);
    curve.init(startX, startY, control1X, control1Y, control2X, control2Y, endX, endY);

    double x = 0;
    double y = 0;
    // The subdivision's first point is the start, already sent above.
    bool skip = true;
    for (unsigned cmd = curve.vertex(&x, &y); !agg::is_stop(cmd); cmd = curve.vertex(&x, &y)) {
        if (skip) {
            skip = false;
            continue;
        }
        sink.AddVertex(x, y, VertexSink::kLineTo);
    }
}
