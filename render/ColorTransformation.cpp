/*
 * Defaults for a transformation without a parameter: Create ignores its argument and clones, the
 * parameter reads as 0, and the bulk form calls the virtual Apply once per pixel.
 */
#include "render/ColorTransformation.h"

wxIMPLEMENT_ABSTRACT_CLASS(ColorTransformation, NamedObject);

std::unique_ptr<ColorTransformation> ColorTransformation::Create(double /*parameter*/) const
{
    return Clone();
}

double ColorTransformation::GetParameter() const
{
    return 0.0;
}

void ColorTransformation::ApplyToPlanes(double* red, double* green, double* blue,
                                        size_t count) const
{
    for (size_t i = 0; i < count; ++i)
        Apply(red[i], green[i], blue[i]);
}

bool ColorTransformation::IsPerChannel() const
{
    return false;
}
