/*
 * Draws a barcode into a rectangle: bars at the top, digits in a strip below whose height the font
 * decides. Modules and characters are each spread over the full width independently. The font must
 * be set before the text is measured, because the bar height is what the text leaves over.
 */
#include "foundation/BarcodePainter.h"

#include "foundation/Barcode.h"
#include "render/RenderContext.h"

#include <cmath>
#include <cstdint>

namespace {

int32_t RoundHalfAway(double value)
{
    return int32_t(std::lround(value));
}

} // namespace

bool BarcodePainter::Draw(RenderContext& context, const wxFont& font, const wxRect& rect)
{
    const wxString text = barcode_->GetText(true);
    const wxString pattern = barcode_->GetPattern();
    const size_t modules = pattern.length();
    const size_t characters = text.length();

    // An empty pattern gives width 0 instead of a division by zero.
    const double moduleWidth = modules ? double(rect.width) / double(modules) : 0.0;
    const int32_t barWidth = RoundHalfAway(moduleWidth);

    context.SetFont(font);
    int textWidth = 0;
    int textHeight = 0;
    context.GetTextExtent(text, &textWidth, &textHeight);
    const int32_t barHeight = rect.height - textHeight;

    context.SetBrush(wxColour(0, 0, 0));
    context.SetPen(wxColour(), 1, wxJOIN_BEVEL, wxCAP_BUTT);

    // A rectangle of negative height would paint upward over whatever lies
    // above the barcode: with no room left for bars, draw only the digits.
    if (barHeight > 0) {
        for (size_t i = 0; i < modules; ++i) {
            if (pattern[i] == ' ')
                continue;
            // Each bar is placed from its index, so rounding errors do not add up. With 95 modules
            // in a width of 200, module 94 starts at 198; adding up rounded widths of 2 would put
            // it at 188.
            const int32_t left = rect.x + RoundHalfAway(double(i) * moduleWidth);
            context.DrawRectangle(wxRect(left, rect.y, barWidth, barHeight));
        }
    }

    // A negative width would turn into a huge unsigned number, so it counts as 0.
    const uint64_t width = rect.width > 0 ? uint64_t(rect.width) : 0;
    for (size_t i = 0; i < characters; ++i) {
        const int32_t offset = int32_t(uint64_t(i) * width / characters);
        context.DrawText(wxPoint(rect.x + offset, rect.y + barHeight), wxString(text[i]));
    }
    return true;
}
