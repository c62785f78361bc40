// The built-in frame shape "Blume": a flower of six round petals around the
// centre of the rectangle. Registered under "shape" as "flower".
#pragma once

#include "render/AGGPolygonShape.h"

#include <vector>

class FlowerShape : public AGGPolygonShape {
public:
    FlowerShape();

    void GenerateOutline(VertexSink& sink, const wxRect& rect) const override;

    // The cubic segments the outline flattens, in order.
    static std::vector<CubicBezier> GetCurves(const wxRect& rect);

private:
    wxDECLARE_CLASS(FlowerShape);
};
