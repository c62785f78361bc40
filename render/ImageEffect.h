// An effect that changes the colours of a picture without moving pixels;
// image proxies own one per image and copy it with Clone. Nothing is
// registered under "effect": effects are made per image.
#pragma once

#include "render/ImageFilter.h"

#include <memory>

class ImageEffect : public ImageFilter {
public:
    using ImageFilter::ImageFilter;

    // A new effect of the same class with copies of its settings.
    virtual std::unique_ptr<ImageEffect> Clone() const = 0;

private:
    wxDECLARE_ABSTRACT_CLASS(ImageEffect);
};
