// A quarter-turn rotation; registered under "rotate" ("right", "180", "left").
// Looked up by FindRotation / FindMirror.
#pragma once

#include "render/ImageFilter.h"

class ImageRotation : public ImageFilter {
public:
    using ImageFilter::ImageFilter;

private:
    wxDECLARE_ABSTRACT_CLASS(ImageRotation);
};
