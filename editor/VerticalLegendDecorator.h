// Caption bands above and below the page area, for products whose spreads
// put their pages one above the other: the left caption on top and the right
// one at the bottom, swapped when the view is upside down; in the editor's
// pass the hint in the middle of the top band when it is narrower than the
// band.
#pragma once

#include "editor/LegendDecorator.h"

class VerticalLegendDecorator : public LegendDecorator {
public:
    explicit VerticalLegendDecorator(LegendStrategy* legend);

    void Place(const wxRect& target) override;
    bool Render(RenderContext& context, RenderPass pass) override;
};
