// Drawing with values that come from book files and layouts: target areas
// that need not lie inside the image, far-off, huge or degenerate
// coordinates, matrices, clip boxes and opacities. Every input must draw
// without writing outside the image and without undefined behaviour.

#include "render/AGGContext.h"
#include "render/Gradient.h"
#include "render/HeartShape.h"

#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Turns a byte string into a small image, a drawing context on it and a run of drawing calls, so
// that one input reproduces one sequence. Bytes hands out values from the front of the input and
// moves a single offset, so each value depends on how much was taken before it. The setup reads
// come first, then each step takes one byte to choose a call and more for its arguments. Pen,
// brush, matrix and clipping calls mix freely with drawing calls on the same context.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return offset_ >= size_; }
    template <class T>
    T Take()
    {
        T value{};
        // Near the end only the bytes left are copied and the rest of the value stays zero, so the
        // offset never passes the size; once empty, every take gives zero.
        const size_t n = std::min(sizeof(T), size_ - offset_);
        std::memcpy(&value, data_ + offset_, n);
        offset_ += n;
        return value;
    }
    // A coordinate: mostly small, sometimes anything a 32-bit file value holds.
    int Coord()
    {
        const uint8_t kind = Take<uint8_t>();
        // Small values are even, from -256 to 254: a kind of 10 followed by the byte 0xFF gives
        // -2.
        if (kind < 200)
            return int(Take<int8_t>()) * 2;
        return Take<int32_t>();
    }
    double Real()
    {
        const uint8_t kind = Take<uint8_t>();
        if (kind < 200)
            return double(Take<int8_t>()) / 16.0;
        const double v = Take<double>();
        // Infinities and NaN become 0, but huge finite values pass, and a scale of 0 is possible.
        return std::isfinite(v) ? v : 0.0;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t offset_ = 0;
};

wxRect TakeRect(Bytes& in)
{
    // Separate locals fix the reading order, which call arguments would leave to the compiler.
    // Width and height may be negative.
    const int x = in.Coord();
    const int y = in.Coord();
    const int w = in.Coord();
    const int h = in.Coord();
    return wxRect(x, y, w, h);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes in(data, size);
    // Gives 1 to 64, never an empty image: a byte of 64 gives 1, 63 gives 64.
    const int width = 1 + in.Take<uint8_t>() % 64;
    const int height = 1 + in.Take<uint8_t>() % 64;
    wxImage image(width, height, true);
    AGGContext context(&image, TakeRect(in));
    static HeartShape heart;
    static const Gradient fade(wxS("lrtb"), 15);
    wxImage picture(1 + in.Take<uint8_t>() % 16, 1 + in.Take<uint8_t>() % 16, true);
    if (in.Take<uint8_t>() & 1)
        picture.SetAlpha();

    // Emptiness is checked only between steps, so a step cut short runs on zeros.
    for (int step = 0; step < 64 && !in.Empty(); ++step) {
        switch (in.Take<uint8_t>() % 20) {
        case 0:
            context.SetPen(wxColour(in.Take<uint8_t>(), 0, 255), in.Take<uint8_t>() % 40,
                           wxJOIN_MITER, wxCAP_BUTT);
            break;
        case 1:
            context.SetBrush(in.Take<uint8_t>() & 1 ? wxColour() : *wxRED);
            break;
        case 2:
            context.SetOpacity(in.Take<uint8_t>() % 101);
            break;
        case 3:
            context.Translate(in.Coord(), in.Coord());
            break;
        case 4:
            context.Scale(in.Real(), in.Real());
            break;
        case 5:
            context.Rotate(in.Real(), wxPoint(in.Coord(), in.Coord()));
            break;
        case 6:
            context.PushMatrix();
            break;
        // Pops need no matching push, so an empty stack is tried too.
        case 7:
            context.PopMatrix();
            break;
        case 8:
            context.SetClippingRect(TakeRect(in));
            break;
        case 9:
            context.ResetClipping();
            break;
        case 10:
            context.DrawPoint(wxPoint(in.Coord(), in.Coord()));
            break;
        case 11:
            context.DrawRectangle(TakeRect(in));
            break;
        case 12:
            context.DrawLine(wxPoint(in.Coord(), in.Coord()), wxPoint(in.Coord(), in.Coord()));
            break;
        case 13: {
            // Zero to seven points, so empty and degenerate polygons occur.
            std::vector<wxPoint> points(in.Take<uint8_t>() % 8);
            for (wxPoint& p : points)
                p = wxPoint(in.Coord(), in.Coord());
            context.DrawPolygon(points.data(), int(points.size()));
            break;
        }
        case 14:
            context.DrawImage(wxPoint(in.Coord(), in.Coord()), picture);
            break;
        case 15:
            context.FillShape(&heart, TakeRect(in));
            break;
        case 16:
            context.Clear(*wxGREEN);
            break;
        case 17:
            context.ResetMatrix();
            break;
        case 18:
            context.DrawShapeBorder(&heart, TakeRect(in));
            break;
        // Only a remainder of 19 lands here.
        default:
            context.DrawImageProxy(nullptr, TakeRect(in), TakeRect(in));
            break;
        }
    }
    return 0;
}
