// Brightness as a power: v' = v^g on each channel (g = 1 changes nothing,
// below 1 brightens, above 1 darkens; g = 0 turns everything white). A
// negative value with a fractional exponent gives not-a-number, which the
// effect maps to 0. Key "brightness".
#pragma once

#include "render/ColorTransformation.h"

class GammaTransformation : public ColorTransformation {
public:
    explicit GammaTransformation(double gamma);

    std::unique_ptr<ColorTransformation> Clone() const override;
    std::unique_ptr<ColorTransformation> Create(double parameter) const override;
    double GetParameter() const override { return gamma_; }
    void Apply(double& red, double& green, double& blue) const override;
    void ApplyToPlanes(double* red, double* green, double* blue, size_t count) const override;
    bool IsPerChannel() const override { return true; }

private:
    double gamma_;

    wxDECLARE_CLASS(GammaTransformation);
};
