/*
 * Reserves a caption band above and below the inner content and draws the captions over it. Place
 * must come before Render, which works from the drawn rectangle.
 */
#include "editor/VerticalLegendDecorator.h"

#include "editor/LegendStrategy.h"
#include "render/RenderContext.h"

VerticalLegendDecorator::VerticalLegendDecorator(LegendStrategy* legend) : LegendDecorator(legend) {}

void VerticalLegendDecorator::Place(const wxRect& target)
{
    // With a band of 20, a target at y 10 and 600 high leaves the inside y 30 and a height of 560.
    const int band = BandHeight();
    PlaceAround(wxRect(target.x, target.y + band, target.width, target.height - 2 * band), band,
                band);
}

bool VerticalLegendDecorator::Render(RenderContext& context, RenderPass pass)
{
    if (!GetInner())
        return false;
    // The inside is drawn first, so the bands cover whatever reaches into them. Its result alone
    // is returned, whatever captions follow.
    const bool drawn = RenderInner(context, pass);
    const wxRect area = GetDrawnRect();
    const int band = BandHeight();
    const int bottom = area.y + area.height - band;
    FillBand(context, wxRect(area.x, area.y, area.width, band));
    FillBand(context, wxRect(area.x, bottom, area.width, band));

    const bool turned = IsUpsideDown();
    const wxString top = turned ? GetLegend()->GetRightCaption() : GetLegend()->GetLeftCaption();
    if (!top.empty())
        context.DrawText(area.GetTopLeft(), top);
    if (pass == RenderPass::kEditor && ShowsHint()) {
        // Measured without the top caption: the band is tall, not wide.
        const int hintWidth = TextWidth(context, Hint());
        // In an area 400 wide, a hint 100 wide starts 150 from the left.
        if (hintWidth < area.width)
            context.DrawText(wxPoint(area.x + (area.width - hintWidth) / 2, area.y), Hint());
    }
    const wxString lower = turned ? GetLegend()->GetLeftCaption() : GetLegend()->GetRightCaption();
    if (!lower.empty())
        context.DrawText(wxPoint(area.x, bottom), lower);
    return drawn;
}
