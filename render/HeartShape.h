// The built-in frame shape "Herz": a heart with its tip at the bottom centre;
// the control points of its lobes reach outside the rectangle. Registered
// under "shape" as "heart".
#pragma once

#include "render/AGGPolygonShape.h"

#include <vector>

class HeartShape : public AGGPolygonShape {
public:
    HeartShape();

    void GenerateOutline(VertexSink& sink, const wxRect& rect) const override;

    // The cubic segments the outline flattens, in order.
    static std::vector<CubicBezier> GetCurves(const wxRect& rect);

private:
    wxDECLARE_CLASS(HeartShape);
};
