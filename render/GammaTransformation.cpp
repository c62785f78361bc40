/*
 * Raises each channel to the stored exponent, for one pixel in Apply or for whole planes in
 * ApplyToPlanes; the formula stands in both, so a change to one must be made in the other.
 */
#include "render/GammaTransformation.h"

#include <cmath>

wxIMPLEMENT_CLASS(GammaTransformation, ColorTransformation);

GammaTransformation::GammaTransformation(double gamma)
    : ColorTransformation("brightness", "Helligkeit"), gamma_(gamma)
{
}

std::unique_ptr<ColorTransformation> GammaTransformation::Clone() const
{
    return std::make_unique<GammaTransformation>(gamma_);
}

std::unique_ptr<ColorTransformation> GammaTransformation::Create(double parameter) const
{
    // Only the parameter counts here; this object's own exponent plays no part.
    return std::make_unique<GammaTransformation>(parameter);
}

void GammaTransformation::Apply(double& red, double& green, double& blue) const
{
    red = std::pow(red, gamma_);
    green = std::pow(green, gamma_);
    blue = std::pow(blue, gamma_);
}

void GammaTransformation::ApplyToPlanes(double* red, double* green, double* blue,
                                        size_t count) const
{
    // The planes can be done one after another because no channel depends on another; with gamma_
    // 2, 0.5 becomes 0.25.
    for (double* plane : {red, green, blue}) {
        for (size_t i = 0; i < count; ++i)
            plane[i] = std::pow(plane[i], gamma_);
    }
}
