// Pictures and shapes for the model tests. GUI test binary: pictures are
// in-memory bitmaps.
#pragma once

#include "foundation/RefPtr.h"
#include "render/BitmapImageProxy.h"
#include "render/RotatedImageProxy.h"
#include "render/Shape.h"

#include <wx/bitmap.h>
#include <wx/image.h>

// A picture of width x height in one colour, as an image box holds it.
inline RefPtr<RotatedImageProxy> MakePicture(int width, int height,
                                             const wxColour& colour = wxColour(40, 90, 200))
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    RefPtr<ImageProxy> bitmap = MakeRef<BitmapImageProxy>(new wxBitmap(image));
    return MakeRef<RotatedImageProxy>(std::move(bitmap));
}

// A frame shape that only answers whether its border lies on top.
class OnTopShape : public Shape {
public:
    explicit OnTopShape(bool onTop) : Shape("test-shape"), onTop_(onTop) {}
    bool DrawsItself() const override { return false; }
    bool IsOutlineShape() const override { return true; }
    bool IsColored() const override { return false; }
    bool IsOnTop() const override { return onTop_; }
    void GenerateOutline(VertexSink&, const wxRect&) const override {}

private:
    bool onTop_;
};
