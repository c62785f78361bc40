// A decorator that is its inner area plus whatever a derived class adds:
// size, margins and every drawing layer are the inner area's, Place copies
// the inner area's geometry and Render renders the inner area. Base of the
// editor's decorators (selection, guides, legends) and the back sides.
// Derived decorators override Render or a drawing layer and call this one.
#pragma once

#include "model/RenderableDecorator.h"

class SimpleDecorator : public RenderableDecorator {
public:
    explicit SimpleDecorator(BookRoot* root);

    wxSize GetSize() override;
    Margins GetMargins() override;
    Margins GetSnapMargins() override;
    bool DrawContent(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    bool DrawForeground(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    bool DrawBackground(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    bool DrawBackgroundClipped(RenderContext& context, const wxRect& rect,
                               RenderPass pass) override;

    // Places the inner area, then takes its scale and drawn rectangle.
    // Nothing without an inner area.
    void Place(const wxRect& target) override;
    // The inner area's Render with the same pass; false without one.
    bool Render(RenderContext& context, RenderPass pass) override;
};
