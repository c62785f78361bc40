// One per-pixel colour transformation of a colour effect (contrast,
// brightness, grayscale, sepia). Colours travel as three doubles, nominally
// 0..1 (channel / 255), and are not limited between transformations. One
// prototype of each class is registered under "color" with its key name
// (GetName), which is what book files store; working transformations are made
// from the prototype with Clone or Create. Transformations never change after
// construction.
#pragma once

#include "foundation/NamedObject.h"

#include <cstddef>
#include <memory>

class ColorTransformation : public NamedObject {
public:
    ColorTransformation(const wxString& name, const wxString& displayName)
        : NamedObject(name, displayName)
    {
    }

    // A new transformation of the same class and parameter.
    virtual std::unique_ptr<ColorTransformation> Clone() const = 0;
    // A new transformation of the same class with the given parameter.
    // Default (classes without a parameter): Clone().
    virtual std::unique_ptr<ColorTransformation> Create(double parameter) const;
    // The parameter book files store; 0 for classes without one (nothing is
    // stored then).
    virtual double GetParameter() const;
    // Transforms the three values in place.
    virtual void Apply(double& red, double& green, double& blue) const = 0;

    // Bulk form used by ColorEffect: the same as Apply on each index of three
    // planes, with bit-identical results. Default: a loop over Apply.
    virtual void ApplyToPlanes(double* red, double* green, double* blue, size_t count) const;
    // True when every channel is transformed alone and by the same function,
    // so that a chain of such transformations can be tabulated per byte.
    virtual bool IsPerChannel() const;

private:
    wxDECLARE_ABSTRACT_CLASS(ColorTransformation);
};
