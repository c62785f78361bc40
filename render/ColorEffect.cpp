#include "render/ColorEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

wxIMPLEMENT_CLASS(ColorEffect, ImageEffect);

namespace {

// Step 4 of the per-pixel formula. Written without lround so that it
// vectorises; for 0 <= x <= 255 truncation plus the exact fraction test is
// rounding half away from zero.
inline unsigned char ToByte(double v)
{
    v = v >= 0.0 ? v : 0.0; // also catches not-a-number
    v = v > 1.0 ? 1.0 : v;
    const double x = v * 255.0;
    const int whole = int(x);
    return static_cast<unsigned char>(whole + (x - whole >= 0.5 ? 1 : 0));
}

// Pixels are processed in blocks so the three planes stay in the cache.
constexpr size_t kBlock = 1024;

} // namespace

ColorEffect::ColorEffect() : ImageEffect("Helligkeit/Kontrast") {}

ColorEffect::~ColorEffect() = default;

void ColorEffect::AddTransformation(std::unique_ptr<ColorTransformation> transformation)
{
    if (!transformation)
        return;
    const int count = GetTransformationCount();
    if (count >= kMaxTransformations)
        return; // dropped: the end mark must stay empty
    transformations_[size_t(count)] = std::move(transformation);
}

ColorTransformation* ColorEffect::GetTransformation(int index) const
{
    if (index < 0 || index >= GetTransformationCount())
        return nullptr;
    return transformations_[size_t(index)].get();
}

int ColorEffect::GetTransformationCount() const
{
    int count = 0;
    while (count < kMaxTransformations && transformations_[size_t(count)])
        ++count;
    return count;
}

std::unique_ptr<ImageEffect> ColorEffect::Clone() const
{
    auto copy = std::make_unique<ColorEffect>();
    for (int i = 0; i < GetTransformationCount(); ++i)
        copy->AddTransformation(transformations_[size_t(i)]->Clone());
    return copy;
}

wxImage ColorEffect::Apply(const wxImage& image) const
{
    if (!image.IsOk())
        return wxImage();
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    wxImage result(width, height, false);
    const size_t pixels = size_t(width) * size_t(height);
    const unsigned char* source = image.GetData();
    unsigned char* target = result.GetData();

    const int count = GetTransformationCount();
    // Transformations that work on each channel alone and alike depend on the
    // channel's byte only, so the leading run of them is tabulated once per
    // byte value: the same arithmetic as per pixel, done 256 times.
    int perChannel = 0;
    while (perChannel < count && transformations_[size_t(perChannel)]->IsPerChannel())
        ++perChannel;
    double prefix[256];
    for (int v = 0; v < 256; ++v) {
        double r = v / 255.0;
        double g = r;
        double b = r;
        for (int t = 0; t < perChannel; ++t)
            transformations_[size_t(t)]->Apply(r, g, b);
        prefix[v] = r;
    }

    if (perChannel == count) {
        unsigned char table[256];
        for (int v = 0; v < 256; ++v)
            table[v] = ToByte(prefix[v]);
        for (size_t i = 0; i < pixels * 3; ++i)
            target[i] = table[source[i]];
        return result;
    }

    std::vector<double> planes(kBlock * 3);
    double* red = planes.data();
    double* green = red + kBlock;
    double* blue = green + kBlock;
    for (size_t start = 0; start < pixels; start += kBlock) {
        const size_t n = std::min(kBlock, pixels - start);
        const unsigned char* in = source + start * 3;
        for (size_t i = 0; i < n; ++i) {
            red[i] = prefix[in[3 * i]];
            green[i] = prefix[in[3 * i + 1]];
            blue[i] = prefix[in[3 * i + 2]];
        }
        for (int t = perChannel; t < count; ++t)
            transformations_[size_t(t)]->ApplyToPlanes(red, green, blue, n);
        unsigned char* out = target + start * 3;
        for (size_t i = 0; i < n; ++i) {
            out[3 * i] = ToByte(red[i]);
            out[3 * i + 1] = ToByte(green[i]);
            out[3 * i + 2] = ToByte(blue[i]);
        }
    }
    return result;
}
