/*
 * Lays out, hit-tests and draws a cover made of back page, spine and front page. Place scales the
 * layout widths to device pixels and keeps the spine's share in spineWidth_. SplitRect and
 * SpineStrip later cut the drawing rectangle with that value, so Place has to run before the
 * spread is drawn. The spread background flag decides whether one picture lies under all parts or
 * each part paints its own.
 */
#include "model/FacingCoverPages.h"

#include "model/BookNodeVisitor.h"
#include "model/BookRoot.h"
#include "model/ElementContainer.h"
#include "model/Spine.h"
#include "render/RenderContext.h"
#include "resources/Cover.h"

#include <cmath>

wxIMPLEMENT_CLASS(FacingCoverPages, FacingPages);

FacingCoverPages::FacingCoverPages(BookRoot* root) : FacingPages(root)
{
    // The base constructor used here leaves this step out, because while it runs virtual calls
    // such as GetSize would still reach the base class and give the size of content pages, not of
    // the cover.
    UpdateBackgroundSize();
}

FacingCoverPages::~FacingCoverPages() = default;

// Release and Adopt both accept null, so the same steps add, exchange or remove a spine. The old
// spine leaves with its spread pointer cleared, and the caller owns it.
std::unique_ptr<Spine> FacingCoverPages::SetSpine(std::unique_ptr<Spine> spine)
{
    std::unique_ptr<Spine> previous = std::move(spine_);
    Release(previous.get());
    spine_ = std::move(spine);
    Adopt(spine_.get());
    // The spine's width is part of GetSize, so a different spine changes the area the background
    // has to cover.
    UpdateBackgroundSize();
    return previous;
}

int FacingCoverPages::GetSpineSize()
{
    return spine_ ? spine_->GetSize().x : 0;
}

wxSize FacingCoverPages::GetSize()
{
    const Cover* cover = GetRoot()->GetCover();
    // Both pages count even when one is missing: pages 1000 wide with a spine of 40 give 2040.
    return wxSize(2 * int(cover->GetPageWidth()) + GetSpineSize(), int(cover->GetPageHeight()));
}

Margins FacingCoverPages::GetMargins()
{
    const int m = int(GetRoot()->GetCover()->GetMargin());
    return Margins(m, m, m, m);
}

Margins FacingCoverPages::GetSnapMargins()
{
    const int m = int(GetRoot()->GetCover()->GetSnap());
    return Margins(m, m, m, m);
}

wxPoint FacingCoverPages::GetSecondPageOffset()
{
    // The front page starts behind the back page and the spine, at 1040 for a page width of 1000
    // and a spine of 40.
    return wxPoint(int(GetRoot()->GetCover()->GetPageWidth()) + GetSpineSize(), 0);
}

void FacingCoverPages::Place(const wxRect& target)
{
    FitInto(target, GetSize());
    const wxRect& drawn = GetDrawnRect();
    const double pageWidth = GetRoot()->GetCover()->GetPageWidth();
    const double spine = GetSpineSize();
    const double total = 2 * pageWidth + spine;
    // A cover of size 0 (type "none" without a spine) has nothing to share
    // out: everything gets width 0 instead of a division by zero.
    int page = 0;
    spineWidth_ = 0;
    if (total > 0) {
        // Pages of 1000 and a spine of 40 drawn 510 wide: the total is 2040, the spine gets 10 and
        // each page 250. The shares are rounded separately, so in other cases their sum can differ
        // slightly from the drawn width.
        spineWidth_ = int(std::lround(spine * drawn.width / total));
        page = int(std::lround(pageWidth * drawn.width / total));
    }
    if (GetLeftPage())
        GetLeftPage()->Place(wxRect(drawn.x, drawn.y, page, drawn.height));
    // The front page below is placed without counting the extra pixel, so the spine's last column
    // overlaps the front page's first one.
    if (spine_)
        spine_->Place(wxRect(drawn.x + page, drawn.y, spineWidth_ + 1, drawn.height));
    if (GetRightPage())
        GetRightPage()->Place(wxRect(drawn.x + page + spineWidth_, drawn.y, page, drawn.height));
}

void FacingCoverPages::SplitRect(const wxRect& rect, wxRect* first, wxRect* second)
{
    // A rectangle narrower than the spine gives halves of width 0, not negative ones. An odd
    // remainder leaves a column over at the right: 511 with a spine of 10 gives twice 250.
    const int half = std::max(0, (rect.width - spineWidth_) / 2);
    *first = wxRect(rect.x, rect.y, half, rect.height);
    *second = wxRect(rect.x + half + spineWidth_, rect.y, half, rect.height);
}

wxRect FacingCoverPages::SpineStrip(const wxRect& rect) const
{
    // Must be computed as in SplitRect, so that the strip starts exactly where the back half ends.
    const int half = std::max(0, (rect.width - spineWidth_) / 2);
    return wxRect(rect.x + half, rect.y, spineWidth_, rect.height);
}

ElementContainer* FacingCoverPages::FindPageAt(const wxPoint& point)
{
    // Where parts overlap, the first one asked wins.
    if (GetRightPage() && GetRightPage()->HitTest(point))
        return GetRightPage();
    if (spine_ && spine_->HitTest(point))
        return spine_.get();
    if (GetLeftPage() && GetLeftPage()->HitTest(point))
        return GetLeftPage();
    return nullptr;
}

VisibleBookNode* FacingCoverPages::HitTest(const wxPoint& point)
{
    ElementContainer* parts[] = {GetRightPage(), spine_.get(), GetLeftPage()};
    VisibleBookNode* hits[3] = {};
    for (int i = 0; i < 3; ++i)
        hits[i] = parts[i] ? parts[i]->HitTest(point) : nullptr;
    // Two passes: a hit on something inside a part beats a hit on a part itself. A box of the back
    // page that reaches over the front page can thus still be picked, although the front page is
    // asked first.
    for (int i = 0; i < 3; ++i) {
        if (hits[i] && hits[i] != parts[i])
            return hits[i];
    }
    for (VisibleBookNode* hit : hits) {
        if (hit)
            return hit;
    }
    return nullptr;
}

void FacingCoverPages::Accept(BookNodeVisitor& visitor)
{
    visitor.VisitCoverSpreadBegin(this);
    if (GetRightPage())
        GetRightPage()->Accept(visitor);
    if (GetLeftPage())
        GetLeftPage()->Accept(visitor);
    if (spine_)
        spine_->Accept(visitor);
    if (GetSpreadBackground())
        visitor.VisitBackground(GetBackgroundElement());
    visitor.VisitCoverSpreadEnd(this);
}

void FacingCoverPages::SetDrawContent(bool draw)
{
    // The base class passes the flag to the two pages only; the spine needs its own call. The same
    // holds for SetDrawBackground.
    FacingPages::SetDrawContent(draw);
    if (spine_)
        spine_->SetDrawContent(draw);
}

void FacingCoverPages::SetDrawBackground(bool draw)
{
    FacingPages::SetDrawBackground(draw);
    if (spine_)
        spine_->SetDrawBackground(draw);
}

bool FacingCoverPages::DrawBackground(RenderContext& context, const wxRect& rect, RenderPass pass)
{
    const bool spreadBackground = GetSpreadBackground();
    if (spreadBackground) {
        context.SetClippingRect(rect);
        PaintBackground(context, rect);
        // Clipping has to end before the parts render, or it would apply to them as well.
        context.ResetClipping();
    }
    wxRect back, front;
    SplitRect(rect, &back, &front);
    const bool screen = IsScreenPass(pass);
    // With a spread background each part is rendered with its own background switched off, since
    // that would cover the picture just painted.
    if (GetLeftPage())
        RenderBackgroundOf(GetLeftPage(), context, pass, !spreadBackground);
    else if (screen)
        DrawPlaceholder(context, back);
    if (GetRightPage())
        RenderBackgroundOf(GetRightPage(), context, pass, !spreadBackground);
    else if (screen)
        DrawPlaceholder(context, front);
    // Screen only: a line at the front page's left edge and, with a spine, another at the spine's
    // left edge, so that the folds show. Printed output gets neither.
    if (screen)
        DrawWhiteLine(context, wxPoint(front.x, rect.y),
                      wxPoint(front.x, rect.y + rect.height - 1));
    if (spine_) {
        RenderBackgroundOf(spine_.get(), context, pass, !spreadBackground);
        if (screen) {
            const wxRect strip = SpineStrip(rect);
            DrawWhiteLine(context, wxPoint(strip.x, rect.y),
                          wxPoint(strip.x, rect.y + rect.height - 1));
        }
    }
    return true;
}

bool FacingCoverPages::DrawContent(RenderContext& context, const wxRect& rect, RenderPass pass)
{
    // Each part gets the whole rectangle instead of its own share, so that boxes may reach across
    // the spine. The spine comes last and lies on top.
    if (GetLeftPage())
        GetLeftPage()->DrawContent(context, rect, pass);
    if (GetRightPage())
        GetRightPage()->DrawContent(context, rect, pass);
    if (spine_)
        spine_->DrawContent(context, rect, pass);
    return true;
}

bool FacingCoverPages::DrawForeground(RenderContext& context, const wxRect& rect, RenderPass pass)
{
    wxRect back, front;
    SplitRect(rect, &back, &front);
    // Unlike the content, the foreground of each part is drawn in that part's own share of the
    // rectangle.
    if (GetLeftPage())
        GetLeftPage()->DrawForeground(context, back, pass);
    if (GetRightPage())
        GetRightPage()->DrawForeground(context, front, pass);
    if (spine_)
        spine_->DrawForeground(context, SpineStrip(rect), pass);
    return true;
}

bool FacingCoverPages::DrawBackgroundClipped(RenderContext& context, const wxRect& rect,
                                             RenderPass pass)
{
    // One background spans all parts, so the parts are not asked for theirs.
    if (GetSpreadBackground()) {
        PaintBackgroundClipped(context, rect, pass);
        return true;
    }
    wxRect back, front;
    SplitRect(rect, &back, &front);
    if (GetLeftPage())
        GetLeftPage()->DrawBackgroundClipped(context, back, pass);
    if (GetRightPage())
        GetRightPage()->DrawBackgroundClipped(context, front, pass);
    if (spine_)
        spine_->DrawBackgroundClipped(context, SpineStrip(rect), pass);
    return true;
}
