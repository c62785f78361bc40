#include "render/BarcodePainter.h"

#include "foundation/Barcode.h"
#include "render/RenderContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Positions are summed in 64 bits and clamped, so a rectangle anywhere in the
// 32-bit range draws without overflow.
int32_t Clamp(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

int64_t RoundHalfAway(double value)
{
    return std::llround(value);
}

} // namespace

bool BarcodePainter::Draw(RenderContext& context, const wxFont& font, const wxRect& rect)
{
    const wxString text = barcode_->GetText(true);
    const wxString pattern = barcode_->GetPattern();
    const size_t modules = pattern.length();
    const size_t characters = text.length();

    const double moduleWidth = modules ? double(rect.width) / double(modules) : 0.0;
    const int32_t barWidth = Clamp(RoundHalfAway(moduleWidth));

    context.SetFont(font);
    int textWidth = 0;
    int textHeight = 0;
    context.GetTextExtent(text, &textWidth, &textHeight);
    const int32_t barHeight = Clamp(int64_t(rect.height) - textHeight);

    context.SetBrush(wxColour(0, 0, 0));
    context.SetPen(wxColour(), 1, wxJOIN_BEVEL, wxCAP_BUTT);

    // A rectangle of negative height would paint upward over whatever lies
    // above the barcode: with no room left for bars, draw only the digits.
    if (barHeight > 0) {
        for (size_t i = 0; i < modules; ++i) {
            if (pattern[i] == ' ')
                continue;
            const int32_t left = Clamp(rect.x + RoundHalfAway(double(i) * moduleWidth));
            context.DrawRectangle(wxRect(left, rect.y, barWidth, barHeight));
        }
    }

    const uint64_t width = rect.width > 0 ? uint64_t(rect.width) : 0;
    for (size_t i = 0; i < characters; ++i) {
        const int64_t offset = int64_t(uint64_t(i) * width / characters);
        context.DrawText(wxPoint(Clamp(rect.x + offset), Clamp(int64_t(rect.y) + barHeight)),
                         wxString(text[i]));
    }
    return true;
}
