/*
 * Draws the fixed rectangle on a calendar's back cover during the content pass; the other passes
 * draw nothing. Position and size are worked out anew on each call, so they follow the page's
 * scale.
 */
#include "model/CalendarBackDecorator.h"

#include "render/RenderContext.h"

#include <cmath>

// No class record of its own: it reports RenderableDecorator's.

CalendarBackDecorator::CalendarBackDecorator(PrintableArea* page)
    : SimpleDecorator(page ? page->GetRoot() : nullptr)
{
    SetInner(page);
}

bool CalendarBackDecorator::DrawContent(RenderContext& context, const wxRect&, RenderPass)
{
    PrintableArea* page = GetInner();
    if (!page)
        return true;
    const double s = page->GetScale();
    const wxRect drawn = page->GetDrawnRect();
    // Layout pixels of the page at the page's scale, halves away from zero.
    const int a = int(std::lround(359 * s));
    // At scale 0.5 the three become 180 (from 179.5), 76 and 100; on a 400 x 600 page at the
    // origin the rectangle starts at 110, 424 and ends 100 above the bottom.
    const int b = int(std::lround(152 * s));
    const int c = int(std::lround(200 * s));
    context.SetPen(wxColour(0, 0, 0), 1, wxJOIN_BEVEL, wxCAP_BUTT);
    context.DrawRectangle(
        wxRect(drawn.x + (drawn.width - a) / 2, drawn.y + drawn.height - b - c, a, b));
    return true;
}

bool CalendarBackDecorator::DrawForeground(RenderContext&, const wxRect&, RenderPass)
{
    return true;
}

bool CalendarBackDecorator::DrawBackground(RenderContext&, const wxRect&, RenderPass)
{
    return true;
}

bool CalendarBackDecorator::DrawBackgroundClipped(RenderContext&, const wxRect&, RenderPass)
{
    return true;
}
