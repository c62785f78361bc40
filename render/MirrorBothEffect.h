// Left-right, then top-bottom mirroring. Its name is "beides".
// One shared instance is registered at start-up.
#pragma once

#include "render/ImageMirror.h"

class MirrorBothEffect : public ImageMirror {
public:
    MirrorBothEffect();

    void MapRectToSource(const wxRect& rect, const wxSize& filteredSize,
                         wxRect* out) const override;
    // Alpha channel and mask travel with the pixels.
    wxImage Apply(const wxImage& image) const override;

private:
    wxDECLARE_CLASS(MirrorBothEffect);
};
