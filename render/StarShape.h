// The built-in frame shape "Stern": a five-pointed star, top tip first and
// clockwise on screen, its inner points at half the outer radius on each axis.
// Registered under "shape" as "star".
#pragma once

#include "render/AGGPolygonShape.h"

class StarShape : public AGGPolygonShape {
public:
    StarShape();

    void GenerateOutline(VertexSink& sink, const wxRect& rect) const override;

private:
    wxDECLARE_CLASS(StarShape);
};
