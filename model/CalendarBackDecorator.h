// The fixed back side of a calendar's back cover: one rectangle, 359 x 152
// layout pixels, centred horizontally with its bottom edge 200 layout pixels
// above the page's bottom edge. The calendar roots give their back cover
// page one and make the page not editable; the page draws it before its
// own elements.
#pragma once

#include "model/SimpleDecorator.h"

class CalendarBackDecorator : public SimpleDecorator {
public:
    // Decorates `page` (not owned), which must outlive the decorator.
    explicit CalendarBackDecorator(PrintableArea* page);

    // The rectangle, from the page's current scale and drawn rectangle, with
    // a black one-pixel pen and whatever brush is current. The rectangle and
    // pass given are not used. Answers true.
    bool DrawContent(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    // Nothing; true.
    bool DrawForeground(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    bool DrawBackground(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    bool DrawBackgroundClipped(RenderContext& context, const wxRect& rect,
                               RenderPass pass) override;
};
