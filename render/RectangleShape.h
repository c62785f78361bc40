// The built-in frame shape "Runde Ecken": a rectangle with rounded corners
// whose radius is a sixth of the shorter side. Registered under "shape" as
// "rounded".
#pragma once

#include "render/AGGPolygonShape.h"

#include <vector>

class RectangleShape : public AGGPolygonShape {
public:
    RectangleShape();

    void GenerateOutline(VertexSink& sink, const wxRect& rect) const override;

    // The cubic segments the outline flattens, in order.
    static std::vector<CubicBezier> GetCurves(const wxRect& rect);

private:
    wxDECLARE_CLASS(RectangleShape);
};
