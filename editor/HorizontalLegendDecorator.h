// One caption band above the page area: the left caption at its left end,
// the right caption at its right end, and in the editor's pass the hint in
// the middle when it fits beside the left caption.
#pragma once

#include "editor/LegendDecorator.h"

class HorizontalLegendDecorator : public LegendDecorator {
public:
    explicit HorizontalLegendDecorator(LegendStrategy* legend);

    void Place(const wxRect& target) override;
    bool Render(RenderContext& context, RenderPass pass) override;
};
