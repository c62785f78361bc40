// Grey by luma: Y = 0.299 R + 0.587 G + 0.114 B on all three channels. No
// parameter. Key "grayscale".
#pragma once

#include "render/ColorTransformation.h"

class GrayscaleTransformation : public ColorTransformation {
public:
    GrayscaleTransformation();

    std::unique_ptr<ColorTransformation> Clone() const override;
    void Apply(double& red, double& green, double& blue) const override;
    void ApplyToPlanes(double* red, double* green, double* blue, size_t count) const override;

private:
    wxDECLARE_CLASS(GrayscaleTransformation);
};
