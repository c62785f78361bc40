// Left-right mirroring: each row reversed. Its name is "horizontal".
// One shared instance is registered at start-up.
#pragma once

#include "render/ImageMirror.h"

class MirrorHEffect : public ImageMirror {
public:
    MirrorHEffect();

    void MapRectToSource(const wxRect& rect, const wxSize& filteredSize,
                         wxRect* out) const override;
    // Alpha channel and mask travel with the pixels.
    wxImage Apply(const wxImage& image) const override;

private:
    wxDECLARE_CLASS(MirrorHEffect);
};
