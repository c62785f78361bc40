/*
 * Scales each channel linearly so that amount_ maps to 0 and 1 - amount_ to 1: with 0.25 the
 * divisor is 0.5, 0.25 becomes 0 and 0.75 becomes 1.
 */
#include "render/ContrastTransformation.h"

wxIMPLEMENT_CLASS(ContrastTransformation, ColorTransformation);

ContrastTransformation::ContrastTransformation(double amount)
    : ColorTransformation("contrast", "Kontrast"), amount_(amount), divisor_(1.0 - 2.0 * amount)
{
}

std::unique_ptr<ColorTransformation> ContrastTransformation::Clone() const
{
    return std::make_unique<ContrastTransformation>(amount_);
}

std::unique_ptr<ColorTransformation> ContrastTransformation::Create(double parameter) const
{
    return std::make_unique<ContrastTransformation>(parameter);
}

void ContrastTransformation::Apply(double& red, double& green, double& blue) const
{
    red = (red - amount_) / divisor_;
    green = (green - amount_) / divisor_;
    blue = (blue - amount_) / divisor_;
}

void ContrastTransformation::ApplyToPlanes(double* red, double* green, double* blue,
                                           size_t count) const
{
    // Keeps the exact expression of Apply. Multiplying by a precomputed reciprocal could round
    // differently and break the bit-identical results promised for the bulk form.
    for (double* plane : {red, green, blue}) {
        for (size_t i = 0; i < count; ++i)
            plane[i] = (plane[i] - amount_) / divisor_;
    }
}
