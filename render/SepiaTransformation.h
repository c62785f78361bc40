// The classic sepia matrix; all three results are taken from the values before
// the call. White comes out as (255, 255, 239), since the red and green sums
// exceed 1. No parameter. Key "sepia".
#pragma once

#include "render/ColorTransformation.h"

class SepiaTransformation : public ColorTransformation {
public:
    SepiaTransformation();

    std::unique_ptr<ColorTransformation> Clone() const override;
    void Apply(double& red, double& green, double& blue) const override;
    void ApplyToPlanes(double* red, double* green, double* blue, size_t count) const override;

private:
    wxDECLARE_CLASS(SepiaTransformation);
};
