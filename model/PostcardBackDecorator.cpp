#include "model/PostcardBackDecorator.h"

#include "model/BookRoot.h"
#include "render/FontRegistry.h"
#include "render/RenderContext.h"
#include "render/TextBlock.h"
#include "resources/PageLayout.h"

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

bool PostcardBackDecorator::DrawContent(RenderContext& context, const wxRect&, int)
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
        if (!noteHasFont_) {
            // The face reaches the client's font through its aliases.
            postageNote_->SetFont(CreateFontOrDefault(7, 70, 90, 400, false, wxS("EurostileT")));
            noteHasFont_ = true;
        }
        postageNote_->Draw(context, stamp);
    }
    return true;
}

bool PostcardBackDecorator::DrawForeground(RenderContext&, const wxRect&, int)
{
    return true;
}

bool PostcardBackDecorator::DrawBackground(RenderContext&, const wxRect&, int)
{
    return true;
}

bool PostcardBackDecorator::DrawBackgroundClipped(RenderContext&, const wxRect&, int)
{
    return true;
}
