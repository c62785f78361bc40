// The built-in frame shape "Ellipse": an ellipse touching the four edges of
// the rectangle, made of four cubic segments whose control points sit at the
// usual quarter-ellipse distance. Registered under "shape" as "ellipse".
#pragma once

#include "render/AGGPolygonShape.h"

#include <vector>

class EllipseShape : public AGGPolygonShape {
public:
    EllipseShape();

    void GenerateOutline(VertexSink& sink, const wxRect& rect) const override;

    // The cubic segments the outline flattens, in order.
    static std::vector<CubicBezier> GetCurves(const wxRect& rect);

private:
    wxDECLARE_CLASS(EllipseShape);
};
