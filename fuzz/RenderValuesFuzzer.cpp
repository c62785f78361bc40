// Values that client data, layouts and book files hand to the drawing code:
// colour texts, barcode texts, shape rectangles, fitting extents and colour
// effect chains with arbitrary parameters. The first byte picks the kind;
// every input must give a defined result without undefined behaviour.

#include "foundation/EAN.h"
#include "render/ColorEffect.h"
#include "render/ColourHelpers.h"
#include "render/ContrastTransformation.h"
#include "render/EllipseShape.h"
#include "render/FlowerShape.h"
#include "render/GammaTransformation.h"
#include "render/GrayscaleTransformation.h"
#include "render/HeartShape.h"
#include "render/RectHelpers.h"
#include "render/RectangleShape.h"
#include "render/SepiaTransformation.h"
#include "render/StarShape.h"

#include <wx/image.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Reads the fuzz input from front to back. The bytes are borrowed, so they must outlive the
// object. offset_ never passes size_, because Take advances by no more than what remains and Rest
// moves it to the end; the subtractions below rely on that.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // Copies with memcpy because data_ may not be aligned for T. Past the end the missing bytes
    // stay zero: an int32_t taken with two bytes left gets those two and two zero bytes. A double
    // may come out as NaN or infinity.
    template <class T>
    T Take()
    {
        T value{};
        const size_t n = std::min(sizeof(T), size_ - offset_);
        std::memcpy(&value, data_ + offset_, n);
        offset_ += n;
        return value;
    }
    // Consumes all that remains. FromUTF8 gives an empty string for malformed UTF-8, so such input
    // tests the empty text.
    wxString Rest()
    {
        const char* begin = reinterpret_cast<const char*>(data_ + offset_);
        const size_t n = size_ - offset_;
        offset_ = size_;
        return wxString::FromUTF8(begin, n);
    }
    bool Empty() const { return offset_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t offset_ = 0;
};

// Unlike assert, this still stops the run in a build with NDEBUG.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void Colours(Bytes& in)
{
    const wxColour colour = ColourFromHex(in.Rest());
    const wxString hex = ColourToHex(colour);
    // An invalid colour must give an empty text, and a valid one must not.
    Check(hex.empty() == !colour.IsOk());
    if (colour.IsOk())
        Check(ColourFromHex(hex) == colour);
    // Invalid colours are not exempt: their luminance must be in range too.
    Check(GetLuminance(colour) >= 0 && GetLuminance(colour) <= 255);
}

void Barcodes(Bytes& in)
{
    // Both lengths must hold for any text, before the check digit is put right. An EAN-13 symbol
    // has 3 + 42 + 5 + 42 + 3 = 95 modules.
    EAN ean(in.Rest());
    Check(ean.GetPattern().length() == 95);
    Check(ean.GetText(true).length() == 15);
    ean.UpdateCheckDigit();
    Check(ean.IsValid());
}

// The sizes become double before std::abs, since the absolute value of the smallest int32_t does
// not fit an int.
void Shapes(Bytes& in)
{
    const wxRect rect(in.Take<int32_t>(), in.Take<int32_t>(), in.Take<int32_t>(), in.Take<int32_t>());
    std::unique_ptr<AGGPolygonShape> shapes[] = {
        std::make_unique<EllipseShape>(), std::make_unique<FlowerShape>(), std::make_unique<HeartShape>(),
        std::make_unique<RectangleShape>(), std::make_unique<StarShape>(),
    };
    // Huge rectangles flatten into very many points; keep the outline itself
    // to sizes a layout can hold and let the mask test the far-off ones.
    const bool moderate = std::abs(double(rect.width)) < 1e5 && std::abs(double(rect.height)) < 1e5;
    for (auto& shape : shapes) {
        if (moderate) {
            const std::unique_ptr<RealPointList> points = shape->GetRealOutline(rect);
            for (const wxRealPoint* p : *points)
                Check(std::isfinite(p->x) && std::isfinite(p->y));
            shape->GetOutline(rect);
        }
        wxImage image(32, 32);
        // For a huge rectangle the size is replaced by 40 by 30 but the position kept, so an
        // extreme offset is also tried alone.
        shape->RenderMask(image, moderate ? rect : wxRect(rect.x, rect.y, 40, 30));
        shape->RenderMask(image, rect);
    }
}

// Nothing is compared here; the calls only have to get through zero, negative and extreme extents.
void Fitting(Bytes& in)
{
    const wxRect source(0, 0, in.Take<int32_t>(), in.Take<int32_t>());
    const wxRect container(in.Take<int32_t>(), in.Take<int32_t>(), in.Take<int32_t>(), in.Take<int32_t>());
    const int flags = in.Take<uint16_t>();
    wxRect out;
    FitRect(source, container, &out, flags);
    CoverRect(source, container, &out, flags);
    FitHeightRect(source, container, &out, flags);
    FitWidthRect(source, container, &out, flags);
    ScaleRect(container, in.Take<double>(), &out);
    IsAspectCompatible(source.GetSize(), container.GetSize(), in.Take<double>());
}

void Effects(Bytes& in)
{
    ColorEffect effect;
    // Gives 0 to 12 steps; an empty chain must work as well.
    const int count = in.Take<uint8_t>() % 13;
    for (int i = 0; i < count; ++i) {
        const uint8_t kind = in.Take<uint8_t>();
        // Taken even for the kinds that ignore it, so every step uses nine bytes while input
        // lasts.
        const double parameter = in.Take<double>();
        switch (kind % 4) {
        case 0:
            effect.AddTransformation(std::make_unique<ContrastTransformation>(parameter));
            break;
        case 1:
            effect.AddTransformation(std::make_unique<GammaTransformation>(parameter));
            break;
        case 2:
            effect.AddTransformation(std::make_unique<GrayscaleTransformation>());
            break;
        default:
            effect.AddTransformation(std::make_unique<SepiaTransformation>());
            break;
        }
    }
    Check(effect.GetTransformationCount() <= ColorEffect::kMaxTransformations);
    wxImage image(5, 3);
    // 45 bytes of RGB; once the input runs out, the rest is black.
    for (int i = 0; i < 5 * 3 * 3; ++i)
        image.GetData()[i] = in.Take<uint8_t>();
    // Applying a clone tests the copying of the chain along with the effect.
    const wxImage result = effect.Clone()->Apply(image);
    Check(result.IsOk() && result.GetSize() == image.GetSize());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Must come first: data[0] needs a byte, and size - 1 would wrap at 0.
    if (size == 0)
        return 0;
    Bytes in(data + 1, size - 1);
    // A first byte of 7 gives 7 % 5 = 2, the shapes.
    switch (data[0] % 5) {
    case 0:
        Colours(in);
        break;
    case 1:
        Barcodes(in);
        break;
    case 2:
        Shapes(in);
        break;
    case 3:
        Fitting(in);
        break;
    default:
        Effects(in);
        break;
    }
    return 0;
}
