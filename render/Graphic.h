// A clip-art graphic: a picture that draws itself into an RGB image, in its
// own colours or in one colour. The anti-aliased drawing context calls Draw
// and DrawTinted with its target image, master alpha, pen and current matrix;
// the book model keeps graphics by their name.
#pragma once

#include "foundation/NamedObject.h"
#include "render/Shape.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

class Graphic : public NamedObject {
public:
    using NamedObject::NamedObject;

    // The graphic in its own colours, laid into rect, then mapped through
    // matrix; alpha 0..255.
    virtual void Draw(wxImage& image, const wxRect& rect, int alpha, ShapeMatrix matrix) = 0;
    // The graphic in one colour with lines penWidth target pixels wide.
    virtual void DrawTinted(wxImage& image, const wxRect& rect, double penWidth,
                            const wxColour& colour, int alpha, ShapeMatrix matrix) = 0;

private:
    wxDECLARE_ABSTRACT_CLASS(Graphic);
};
