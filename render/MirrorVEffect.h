// Top-bottom mirroring: the order of the rows reversed. Its name is "vertikal".
// One shared instance is registered at start-up.
#pragma once

#include "render/ImageMirror.h"

class MirrorVEffect : public ImageMirror {
public:
    MirrorVEffect();

    void MapRectToSource(const wxRect& rect, const wxSize& filteredSize,
                         wxRect* out) const override;
    // Alpha channel and mask travel with the pixels.
    wxImage Apply(const wxImage& image) const override;

private:
    wxDECLARE_CLASS(MirrorVEffect);
};
