/*
 * Replaces the three channels by one weighted sum, per pixel or over planes; both paths go through
 * Luma and so agree.
 */
#include "render/GrayscaleTransformation.h"

wxIMPLEMENT_CLASS(GrayscaleTransformation, ColorTransformation);

namespace {

inline double Luma(double red, double green, double blue)
{
    // The weights add up to 1, so a pixel that is already grey keeps its value, up to rounding.
    return 0.299 * red + 0.587 * green + 0.114 * blue;
}

} // namespace

GrayscaleTransformation::GrayscaleTransformation()
    : ColorTransformation("grayscale", "Graustufen")
{
}

std::unique_ptr<ColorTransformation> GrayscaleTransformation::Clone() const
{
    return std::make_unique<GrayscaleTransformation>();
}

void GrayscaleTransformation::Apply(double& red, double& green, double& blue) const
{
    const double y = Luma(red, green, blue);
    red = green = blue = y;
}

void GrayscaleTransformation::ApplyToPlanes(double* red, double* green, double* blue,
                                            size_t count) const
{
    for (size_t i = 0; i < count; ++i) {
        // Taken before the stores, which overwrite the inputs in place.
        const double y = Luma(red[i], green[i], blue[i]);
        red[i] = y;
        green[i] = y;
        blue[i] = y;
    }
}
