/*
 * Reserves a strip above the page area and writes the captions into it. Place must run before
 * Render, which takes the band's position from the rectangle stored there.
 */
#include "editor/HorizontalLegendDecorator.h"

#include "editor/LegendStrategy.h"
#include "render/RenderContext.h"

HorizontalLegendDecorator::HorizontalLegendDecorator(LegendStrategy* legend)
    : LegendDecorator(legend)
{
}

void HorizontalLegendDecorator::Place(const wxRect& target)
{
    const int band = BandHeight();
    // With a band of 20, a target at y 0 of height 600 leaves the inner area 20 to 600;
    // PlaceAround then adds the strip back on top.
    PlaceAround(wxRect(target.x, target.y + band, target.width, target.height - band), band, 0);
}

bool HorizontalLegendDecorator::Render(RenderContext& context, RenderPass pass)
{
    if (!GetInner())
        return false;
    const bool drawn = RenderInner(context, pass);
    const wxRect area = GetDrawnRect();
    const int band = BandHeight();
    // This also sets the font, so it must precede the measuring of the texts below.
    FillBand(context, wxRect(area.x, area.y, area.width, band));

    const wxString left = GetLegend()->GetLeftCaption();
    int leftWidth = 0;
    if (!left.empty()) {
        leftWidth = TextWidth(context, left);
        context.DrawText(area.GetTopLeft(), left);
    }
    if (pass == RenderPass::kEditor && ShowsHint()) {
        const int hintWidth = TextWidth(context, Hint());
        // The right caption is not part of this test.
        if (leftWidth + hintWidth < area.width)
            context.DrawText(wxPoint(area.x + (area.width - hintWidth) / 2, area.y), Hint());
    }
    const wxString right = GetLegend()->GetRightCaption();
    if (!right.empty())
        context.DrawText(wxPoint(area.x + area.width - TextWidth(context, right), area.y), right);
    return drawn;
}
