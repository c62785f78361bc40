#include "model/PostcardBackDecorator.h"

#include "foundation/Arithmetic.h"
#include "model/BookRoot.h"
#include "render/FontRegistry.h"
#include "render/RenderContext.h"
#include "render/TextBlock.h"
#include "resources/PageLayout.h"

#include <wx/thread.h>

#include <algorithm>
#include <cmath>

// No class record of its own: it reports RenderableDecorator's.

namespace {

// Cards wider than this (148 mm at 300 dpi) show the stamp box empty.
constexpr uint32_t kWidestCardWithNote = 1747;

} // namespace

PostcardBackDecorator::PostcardBackDecorator(PrintableArea* page)
    : SimpleDecorator(page ? page->GetRoot() : nullptr), postageNote_(std::make_unique<TextBlock>())
{
    SetInner(page);
    postageNote_->SetText(wxS("Bitte mit 1,45 Euro freimachen"));
    postageNote_->SetLineSpacing(120);
    postageNote_->hAlign = TextBlock::kCentre;
    postageNote_->vAlign = TextBlock::kMiddle;
}

PostcardBackDecorator::~PostcardBackDecorator() = default;

bool PostcardBackDecorator::DrawContent(RenderContext& context, const wxRect&, RenderPass)
{
    PrintableArea* page = GetInner();
    if (!page)
        return true;
    const BookRoot* root = page->GetRoot();
    const PageLayout* layout = root ? root->GetPageLayout() : nullptr;
    if (!layout)
        return true;

    const double s = page->GetScale();
    const wxRect drawn = page->GetDrawnRect();
    const int x = drawn.x, y = drawn.y, w = drawn.width, h = drawn.height;
    // One centimetre in device pixels.
    const int p = int(std::lround(s * layout->GetDpi() / 2.54));
    const int m = x + w / 2;

    context.SetPen(wxColour(0, 0, 0), 1, wxJOIN_BEVEL, wxCAP_BUTT);
    context.DrawLine(wxPoint(m, y + p), wxPoint(m, y + h - 16 * p / 10));
    const wxRect stamp(x + w - p - 15 * p / 10, y + p, 15 * p / 10, 2 * p);
    context.DrawRectangle(stamp);
    for (int line = 6; line <= 8; ++line)
        context.DrawLine(wxPoint(m + p, y + line * p), wxPoint(x + w - p, y + line * p));

    if (layout->GetPageWidth() <= kWidestCardWithNote) {
        const int dpi = int(std::min<uint32_t>(layout->GetDpi(), INT32_MAX));
        if (!noteHasFont_) {
            // Seven points of the design grid at the layout's resolution:
            // the note is laid out on the card, not on the screen.
            const int points = MulDivRound(7, dpi, GetDesignDPI());
            // The face reaches the client's font through its aliases. Off
            // the GUI thread, and without a GUI, the description draws.
            const wxFont font = wxIsMainThread()
                ? CreateFontOrDefault(points, 70, 90, 400, false, wxS("EurostileT"))
                : wxFont();
            if (font.IsOk())
                postageNote_->SetFont(font);
            else
                postageNote_->SetFont(wxS("EurostileT"), points, 90, 400);
            noteHasFont_ = true;
        }
        // Wrapped for the stamp box at scale 1 and scaled with the page, so
        // that the note reads the same at every size the card is drawn.
        const int centimetre = int(std::lround(dpi / 2.54));
        postageNote_->DrawInRect(context, stamp, wxSize(15 * centimetre / 10, 2 * centimetre));
    }
    return true;
}

bool PostcardBackDecorator::DrawForeground(RenderContext&, const wxRect&, RenderPass)
{
    return true;
}

bool PostcardBackDecorator::DrawBackground(RenderContext&, const wxRect&, RenderPass)
{
    return true;
}

bool PostcardBackDecorator::DrawBackgroundClipped(RenderContext&, const wxRect&, RenderPass)
{
    return true;
}
