// Colour effects at print-export size: a 24-megapixel photo through the
// contrast + brightness chain and through sepia, each against wx's own
// one-pass greyscale conversion of the same image. A sample of pixels is
// checked against the per-pixel formula, so speed never costs exactness.

#include "bench/BenchSupport.h"
#include "render/ColorEffect.h"
#include "render/ContrastTransformation.h"
#include "render/GammaTransformation.h"
#include "render/SepiaTransformation.h"

#include <wx/image.h>
#include <wx/init.h>

#include <cmath>
#include <cstdio>
#include <random>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// Smooth gradients with noise on top, so every byte value occurs.
wxImage MakePhoto()
{
    // The false skips clearing the pixel buffer, which is fine because the loops below write all
    // three bytes of each pixel.
    wxImage image(kWidth, kHeight, false);
    unsigned char* data = image.GetData();
    std::mt19937 random(42);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // One random draw serves the whole pixel: bits 0-4 go to red, 5-9 to green and 10-13
            // to blue.
            const unsigned noise = random();
            unsigned char* p = data + (size_t(y) * kWidth + x) * 3;
            // The gradient ends at 254, so noise can push the sum past 255 and the mask wraps it:
            // 254 + 31 = 285 becomes 29.
            p[0] = static_cast<unsigned char>((x * 255 / kWidth + (noise & 31)) & 0xFF);
            p[1] = static_cast<unsigned char>((y * 255 / kHeight + ((noise >> 5) & 31)) & 0xFF);
            p[2] = static_cast<unsigned char>(((x + y) & 0xFF) ^ ((noise >> 10) & 15));
        }
    }
    return image;
}

// Clamps before rounding. NaN needs its own test because it fails every comparison and would
// otherwise reach lround.
unsigned char FormulaByte(double v)
{
    if (std::isnan(v) || v < 0)
        return 0;
    if (v > 1)
        return 255;
    return static_cast<unsigned char>(std::lround(v * 255));
}

// The formulas written out, independent of the transformation classes.
void ContrastBrightness(double& v, double a, double g)
{
    // With a = 0.15 and g = 0.8, v = 0 gives a base of -0.214, whose fractional power is NaN and
    // ends as byte 0; v = 1 gives 1.214 and ends as 255; v = 0.5 stays 0.5 before the power and
    // ends as 146.
    v = std::pow((v - a) / (1 - 2 * a), g);
}

void Sepia(double& r, double& g, double& b)
{
    // Each output mixes all three inputs, so the originals are kept before r is overwritten. White
    // gives 1.351, 1.203 and 0.937, hence bytes 255, 255 and 239.
    const double r0 = r, g0 = g, b0 = b;
    r = 0.393 * r0 + 0.769 * g0 + 0.189 * b0;
    g = 0.349 * r0 + 0.686 * g0 + 0.168 * b0;
    b = 0.272 * r0 + 0.534 * g0 + 0.131 * b0;
}

// Compares 100000 random pixels with the formula; returns the mismatches.
template <class Formula>
int CountMismatches(const wxImage& source, const wxImage& result, Formula formula)
{
    // The fixed seed checks the same positions for both chains and in every run; a position may be
    // drawn twice.
    std::mt19937 random(7);
    int mismatches = 0;
    for (int i = 0; i < 100000; ++i) {
        const size_t p = random() % (size_t(kWidth) * kHeight);
        const unsigned char* in = source.GetData() + p * 3;
        const unsigned char* out = result.GetData() + p * 3;
        double r = in[0] / 255.0, g = in[1] / 255.0, b = in[2] / 255.0;
        formula(r, g, b);
        // A pixel counts once, however many of its channels differ.
        if (out[0] != FormulaByte(r) || out[1] != FormulaByte(g) || out[2] != FormulaByte(b))
            ++mismatches;
    }
    return mismatches;
}

} // namespace

int main()
{
    wxInitializer wx;
    const wxImage photo = MakePhoto();
    std::printf("image: %d x %d\n", kWidth, kHeight);

    const double amount = 0.15;
    const double gamma = 0.8;
    ColorEffect contrast;
    // Contrast is added before gamma, the same order in which ContrastBrightness applies them;
    // swapping them would change the expected bytes.
    contrast.AddTransformation(std::make_unique<ContrastTransformation>(amount));
    contrast.AddTransformation(std::make_unique<GammaTransformation>(gamma));
    ColorEffect sepia;
    sepia.AddTransformation(std::make_unique<SepiaTransformation>());

    // Declared outside the timed lambdas so that the last run's images remain for the exactness
    // check.
    wxImage greyResult, contrastResult, sepiaResult;
    const double grey = bench::TimeBest(5, [&] { greyResult = photo.ConvertToGreyscale(); });
    const double contrastTime = bench::TimeBest(5, [&] { contrastResult = contrast.Apply(photo); });
    const double sepiaTime = bench::TimeBest(5, [&] { sepiaResult = sepia.Apply(photo); });

    auto contrastFormula = [&](double& r, double& g, double& b) {
        ContrastBrightness(r, amount, gamma);
        ContrastBrightness(g, amount, gamma);
        ContrastBrightness(b, amount, gamma);
    };
    const int contrastMismatches = CountMismatches(photo, contrastResult, contrastFormula);
    const int sepiaMismatches = CountMismatches(photo, sepiaResult, Sepia);
    std::printf("pixels checked against the formula: 100000 per chain;"
                " mismatches: contrast %d, sepia %d\n",
                contrastMismatches, sepiaMismatches);

    bench::PrintFigure("wxImage::ConvertToGreyscale", grey * 1000, "ms");
    bench::PrintFigure("ColorEffect contrast + brightness", contrastTime * 1000, "ms");
    bench::PrintFigure("ColorEffect sepia", sepiaTime * 1000, "ms");
    bench::PrintRatio("color-contrast-vs-greyscale", contrastTime / grey);
    bench::PrintRatio("color-sepia-vs-greyscale", sepiaTime / grey);
    // Only exactness decides the exit status; the timings and ratios are just printed.
    return contrastMismatches == 0 && sepiaMismatches == 0 ? 0 : 1;
}
