// A frame shape: the outline to which a photo in an image box is cut and along
// which its border is drawn. Outline shapes (AGGPolygonShape and the five
// built-ins) compute their outline for a target rectangle and leave filling and
// stroking to the drawing context; SVG shapes paint themselves (DrawsItself).
// Shapes are registered under "shape" and shared process-wide, also by worker
// threads, so every operation leaves the shape as it was (the outline cache of
// AGGPolygonShape is filled once, under a lock).
#pragma once

#include "foundation/NamedObject.h"
#include "render/PointLists.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <array>
#include <memory>

class VertexSink;

// Six doubles in AGG's trans_affine order: sx, shy, shx, sy, tx, ty.
using ShapeMatrix = std::array<double, 6>;

class Shape : public NamedObject {
public:
    using NamedObject::NamedObject;

    virtual bool DrawsItself() const = 0;
    virtual bool IsOutlineShape() const = 0;
    virtual bool IsColored() const = 0;
    // Whether the photo is drawn before the border (the border lies on top).
    virtual bool IsOnTop() const = 0;

    // Raises the image's alpha plane to the shape laid into rect (creating a
    // fully transparent plane first when there is none). Default: nothing.
    virtual void RenderMask(wxImage& image, const wxRect& rect);
    // The inside, or the border, painted straight into an RGB image through
    // matrix, with pen width, colour and alpha 0..255. Default: nothing.
    virtual void Fill(wxImage& image, const wxRect& rect, double penWidth, const wxColour& colour,
                      int alpha, ShapeMatrix matrix);
    virtual void DrawBorder(wxImage& image, const wxRect& rect, double penWidth,
                            const wxColour& colour, int alpha, ShapeMatrix matrix);

    // The outline for a target rectangle: one move-to, then line-tos, not
    // explicitly closed; points may repeat where curve segments meet. A
    // rectangle of zero (or negative) width or height gives no vertex.
    virtual void GenerateOutline(VertexSink& sink, const wxRect& rect) const = 0;

    // The outline as new lists that own their points, rounded half away from
    // zero to integers or kept as doubles. Computed afresh on every call.
    std::unique_ptr<PointList> GetOutline(const wxRect& rect) const;
    std::unique_ptr<RealPointList> GetRealOutline(const wxRect& rect) const;

private:
    wxDECLARE_ABSTRACT_CLASS(Shape);
};
