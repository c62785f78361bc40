// The colour effect of one image: a chain of up to nine colour
// transformations applied to every pixel in order. Built by the image dialog
// from its controls and by the book reader from the stored names (through
// CreateColorTransformationWithParameter); the book writer walks it with
// GetTransformation. The owner replaces the whole effect rather than editing
// it, and copies it with Clone; it must not get AddTransformation while another
// thread applies it.
#pragma once

#include "render/ColorTransformation.h"
#include "render/ImageEffect.h"

#include <array>
#include <memory>

class ColorEffect : public ImageEffect {
public:
    // A chain holds at most this many transformations.
    static constexpr int kMaxTransformations = 9;

    ColorEffect();
    ~ColorEffect() override;

    // Appends to the end of the chain and takes ownership. A null argument is
    // ignored; beyond kMaxTransformations the transformation is dropped
    // (destroyed), since a book file decides how many it lists.
    void AddTransformation(std::unique_ptr<ColorTransformation> transformation);
    // The entry at index, or null when index is negative or not less than the
    // chain's length. The effect keeps ownership.
    ColorTransformation* GetTransformation(int index) const;
    int GetTransformationCount() const;

    // A new effect with clones of every transformation, in order.
    std::unique_ptr<ImageEffect> Clone() const override;

    // A new RGB image (no alpha, no mask, no options) whose every pixel went
    // through the chain: channel / 255, each transformation in order, then
    // below 0 or not a number -> 0, above 1 -> 255, else v * 255 rounded half
    // away from zero. An empty chain copies the colours only.
    wxImage Apply(const wxImage& image) const override;

private:
    // The last entry always stays empty as the end mark.
    std::array<std::unique_ptr<ColorTransformation>, kMaxTransformations + 1> transformations_;

    wxDECLARE_CLASS(ColorEffect);
};
