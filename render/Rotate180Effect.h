// A half turn: mirrored left-right, then top-bottom. Its name is "180".
// One shared instance is registered at start-up.
#pragma once

#include "render/ImageRotation.h"

class Rotate180Effect : public ImageRotation {
public:
    Rotate180Effect();

    void MapRectToSource(const wxRect& rect, const wxSize& filteredSize,
                         wxRect* out) const override;
    // Alpha channel and mask travel with the pixels.
    wxImage Apply(const wxImage& image) const override;

private:
    wxDECLARE_CLASS(Rotate180Effect);
};
