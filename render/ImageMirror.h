// A mirroring; registered under "mirror" ("h", "v", "both").
// Looked up by FindRotation / FindMirror.
#pragma once

#include "render/ImageFilter.h"

class ImageMirror : public ImageFilter {
public:
    using ImageFilter::ImageFilter;

private:
    wxDECLARE_ABSTRACT_CLASS(ImageMirror);
};
