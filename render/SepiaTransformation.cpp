/*
 * Recolours red, green and blue values in place with one fixed 3 by 3 weighting, for a single
 * colour or for planes of count values.
 */
#include "render/SepiaTransformation.h"

wxIMPLEMENT_CLASS(SepiaTransformation, ColorTransformation);

namespace {

// Shared by both forms so that they give bit-identical results.
inline void Sepia(double& red, double& green, double& blue)
{
    // Copies are needed because each result uses all three inputs.
    const double r = red;
    const double g = green;
    const double b = blue;
    // The weights add up to 1.351, so 1, 1, 1 gives red 1.351; nothing is clamped here.
    red = 0.393 * r + 0.769 * g + 0.189 * b;
    green = 0.349 * r + 0.686 * g + 0.168 * b;
    blue = 0.272 * r + 0.534 * g + 0.131 * b;
}

} // namespace

SepiaTransformation::SepiaTransformation() : ColorTransformation("sepia", "Sepia") {}

std::unique_ptr<ColorTransformation> SepiaTransformation::Clone() const
{
    return std::make_unique<SepiaTransformation>();
}

void SepiaTransformation::Apply(double& red, double& green, double& blue) const
{
    Sepia(red, green, blue);
}

void SepiaTransformation::ApplyToPlanes(double* red, double* green, double* blue,
                                        size_t count) const
{
    for (size_t i = 0; i < count; ++i)
        Sepia(red[i], green[i], blue[i]);
}
