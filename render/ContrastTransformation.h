// Contrast about the middle value: v' = (v - a) / (1 - 2a) on each channel.
// a = 0 changes nothing, negative values lower the contrast, positive ones
// raise it; a = 0.5 leaves two levels and a > 0.5 also inverts (book files may
// carry any value; the formula applies as it stands). Key "contrast".
#pragma once

#include "render/ColorTransformation.h"

class ContrastTransformation : public ColorTransformation {
public:
    explicit ContrastTransformation(double amount);

    std::unique_ptr<ColorTransformation> Clone() const override;
    std::unique_ptr<ColorTransformation> Create(double parameter) const override;
    double GetParameter() const override { return amount_; }
    void Apply(double& red, double& green, double& blue) const override;
    void ApplyToPlanes(double* red, double* green, double* blue, size_t count) const override;
    bool IsPerChannel() const override { return true; }

private:
    double amount_;
    // 1 - 2a, computed once; a zero divisor yields infinities, which the
    // effect maps to 0 or 255.
    double divisor_;

    wxDECLARE_CLASS(ContrastTransformation);
};
