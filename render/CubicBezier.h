// One cubic Bezier segment of an outline: start, two control points, end.
// FeedTo flattens it into a VertexSink with AGG's adaptive subdivision, so all
// outlines of one shape are flattened the same way on every drawing context.
#pragma once

#include "render/VertexSink.h"

#include <wx/gdicmn.h>

class CubicBezier {
public:
    CubicBezier(double startX, double startY, double control1X, double control1Y,
                double control2X, double control2Y, double endX, double endY);
    CubicBezier(const wxPoint& start, const wxPoint& control1, const wxPoint& control2,
                const wxPoint& end);

    // Sends the start point (move-to when first, else line-to), then every
    // point of the subdivision after its first as line-tos.
    void FeedTo(VertexSink& sink, bool first) const;

    double startX, startY;
    double control1X, control1Y;
    double control2X, control2Y;
    double endX, endY;
};
