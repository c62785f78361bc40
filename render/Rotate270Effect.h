// A quarter turn anticlockwise. Its name is "links".
// One shared instance is registered at start-up.
#pragma once

#include "render/ImageRotation.h"

class Rotate270Effect : public ImageRotation {
public:
    Rotate270Effect();

    void MapRectToSource(const wxRect& rect, const wxSize& filteredSize,
                         wxRect* out) const override;
    // Alpha channel and mask travel with the pixels.
    wxImage Apply(const wxImage& image) const override;

private:
    wxDECLARE_CLASS(Rotate270Effect);
};
