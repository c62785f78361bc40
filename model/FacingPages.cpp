/*
 * Holds up to two pages of a spread and works out where they lie, which one is hit and how their
 * layers are painted. The axis decides whether the second half lies to the right or below; "left"
 * and "right" mean first and second in both cases. Place and the drawing methods take their halves
 * from the virtual SplitRect, so all of them agree on the division. Pages change hands only
 * through the two setters, which keep the spread pointers and the background size in step.
 */
#include "model/FacingPages.h"

#include "model/BookNodeVisitor.h"
#include "model/BookRoot.h"
#include "model/ElementContainer.h"
#include "render/RenderContext.h"
#include "resources/PageLayout.h"

wxIMPLEMENT_ABSTRACT_CLASS(FacingPages, PrintableArea);

const wxColour FacingPages::kPlaceholderColour(128, 128, 128);

FacingPages::FacingPages(BookRoot* root, Axis axis) : PrintableArea(root), axis_(axis)
{
    // GetSize depends on axis_, which the initialiser list has already set here.
    UpdateBackgroundSize();
}

// Leaves the background size to the derived constructor, which must update it itself once its own
// overrides are in force, as FacingCoverPages does.
FacingPages::FacingPages(BookRoot* root) : PrintableArea(root) {}

FacingPages::~FacingPages() = default;

void FacingPages::Adopt(ElementContainer* part)
{
    if (part)
        part->SetSpread(this);
}

void FacingPages::Release(ElementContainer* part)
{
    if (part)
        part->SetSpread(nullptr);
}

// The old page leaves with its spread pointer cleared and belongs to the caller; ignoring the
// result destroys it. Passing null takes the page out and leaves the half empty.
std::unique_ptr<ElementContainer> FacingPages::SetLeftPage(std::unique_ptr<ElementContainer> page)
{
    std::unique_ptr<ElementContainer> previous = std::move(left_);
    Release(previous.get());
    left_ = std::move(page);
    Adopt(left_.get());
    UpdateBackgroundSize();
    return previous;
}

std::unique_ptr<ElementContainer> FacingPages::SetRightPage(std::unique_ptr<ElementContainer> page)
{
    std::unique_ptr<ElementContainer> previous = std::move(right_);
    Release(previous.get());
    right_ = std::move(page);
    Adopt(right_.get());
    UpdateBackgroundSize();
    return previous;
}

int FacingPages::GetPageCount() const
{
    return (left_ ? 1 : 0) + (right_ ? 1 : 0);
}

wxSize FacingPages::GetSize()
{
    const PageLayout* layout = GetRoot()->GetPageLayout();
    const int width = int(layout->GetPageWidth());
    const int height = int(layout->GetPageHeight());
    // For pages of 1000 x 800 this is 2000 x 800 side by side or 1000 x 1600 one above the other,
    // even when one page is missing.
    return axis_ == Axis::Horizontal ? wxSize(2 * width, height) : wxSize(width, 2 * height);
}

Margins FacingPages::GetMargins()
{
    const int m = int(GetRoot()->GetPageLayout()->GetMargin());
    return Margins(m, m, m, m);
}

Margins FacingPages::GetSnapMargins()
{
    const int m = int(GetRoot()->GetPageLayout()->GetSnap());
    return Margins(m, m, m, m);
}

wxPoint FacingPages::GetSecondPageOffset()
{
    const PageLayout* layout = GetRoot()->GetPageLayout();
    return axis_ == Axis::Horizontal ? wxPoint(int(layout->GetPageWidth()), 0)
                                     : wxPoint(0, int(layout->GetPageHeight()));
}

void FacingPages::SplitRect(const wxRect& rect, wxRect* first, wxRect* second)
{
    *first = *second = rect;
    // Integer halves: a width of 101 gives two halves of 50, starting at 0 and 50, and the last
    // column belongs to neither. Heights behave the same way.
    if (axis_ == Axis::Horizontal) {
        first->width = second->width = rect.width / 2;
        second->x += first->width;
    } else {
        first->height = second->height = rect.height / 2;
        second->y += first->height;
    }
}

void FacingPages::Place(const wxRect& target)
{
    FitInto(target, GetSize());
    wxRect first, second;
    // The halves come from the drawn rectangle, not from target, so FitInto has to run first.
    SplitRect(GetDrawnRect(), &first, &second);
    if (left_)
        left_->Place(first);
    if (right_)
        right_->Place(second);
}

void FacingPages::DrawFold(RenderContext& context, const wxRect& rect)
{
    if (axis_ == Axis::Horizontal) {
        // Halved like in SplitRect, so the line falls on the first column of the second page, or
        // on its first row in the vertical case below.
        const int x = rect.x + rect.width / 2;
        DrawWhiteLine(context, wxPoint(x, rect.y), wxPoint(x, rect.y + rect.height - 1));
    } else {
        const int y = rect.y + rect.height / 2;
        DrawWhiteLine(context, wxPoint(rect.x, y), wxPoint(rect.x + rect.width - 1, y));
    }
}

wxPoint FacingPages::GetRightPageOffset()
{
    // A right page on its own counts as starting at the origin here. GetContainerOffset differs:
    // it gives the place that a lone page has within the spread.
    return left_ ? GetSecondPageOffset() : wxPoint(0, 0);
}

ElementContainer* FacingPages::FindPageAt(const wxPoint& point)
{
    // The right page wins where both report a hit.
    if (right_ && right_->HitTest(point))
        return right_.get();
    if (left_ && left_->HitTest(point))
        return left_.get();
    return nullptr;
}

VisibleBookNode* FacingPages::HitTest(const wxPoint& point)
{
    VisibleBookNode* right = right_ ? right_->HitTest(point) : nullptr;
    VisibleBookNode* left = left_ ? left_->HitTest(point) : nullptr;
    // A hit inside a page, such as a box, beats a hit on a page itself. A box of the left page
    // lying over the right page is therefore found, although the right page is hit there too.
    if (right && right != right_.get())
        return right;
    if (left && left != left_.get())
        return left;
    return right ? right : left;
}

bool FacingPages::Render(RenderContext& context, RenderPass pass)
{
    return RenderLayers(context, pass, true);
}

void FacingPages::Accept(BookNodeVisitor& visitor)
{
    visitor.VisitSpreadBegin(this);
    if (left_)
        left_->Accept(visitor);
    if (right_)
        right_->Accept(visitor);
    visitor.VisitSpreadEnd(this);
}

bool FacingPages::IsComplete()
{
    // One page is enough; only a spread without any page is incomplete.
    return left_ || right_;
}

ElementContainer* FacingPages::GetContainer()
{
    // Null when the spread holds no page, so callers have to check.
    return left_ ? left_.get() : right_.get();
}

wxPoint FacingPages::GetContainerOffset()
{
    // Goes with GetContainerExtent: for a lone right page of 1000 x 800 in a horizontal spread the
    // offset is (1000, 0) and the extent 1000 x 800. With both pages the offset is (0, 0) and the
    // extent the whole spread.
    return !left_ && right_ ? GetSecondPageOffset() : wxPoint(0, 0);
}

wxSize FacingPages::GetContainerExtent()
{
    if (left_ && right_)
        return GetSize();
    if (left_)
        return left_->GetSize();
    if (right_)
        return right_->GetSize();
    return wxSize(0, 0);
}

void FacingPages::SetDrawContent(bool draw)
{
    // The spread keeps the flag for itself and hands it to the pages present now; a page put in
    // later does not get it from here.
    PrintableArea::SetDrawContent(draw);
    if (left_)
        left_->SetDrawContent(draw);
    if (right_)
        right_->SetDrawContent(draw);
}

void FacingPages::SetDrawBackground(bool draw)
{
    PrintableArea::SetDrawBackground(draw);
    if (left_)
        left_->SetDrawBackground(draw);
    if (right_)
        right_->SetDrawBackground(draw);
}

void FacingPages::RenderBackgroundOf(PrintableArea* part, RenderContext& context, RenderPass pass,
                                     bool ownBackground)
{
    // Content is switched off so that Render paints the background without the boxes, which
    // DrawContent adds later above the backgrounds of both pages. Afterwards both flags are on,
    // whatever they were before.
    part->SetDrawContent(false);
    part->SetDrawBackground(ownBackground);
    part->Render(context, pass);
    part->SetDrawContent(true);
    part->SetDrawBackground(true);
}

void FacingPages::DrawPlaceholder(RenderContext& context, const wxRect& half)
{
    context.SetPen(kPlaceholderColour, 1, wxJOIN_BEVEL, wxCAP_BUTT);
    context.SetBrush(*wxWHITE);
    context.DrawRectangle(half);
    // The last pixel still inside the half: x = 10 with a width of 50 ends at 59. Without the - 1
    // the diagonals would run past the frame.
    const int right = half.x + half.width - 1;
    const int bottom = half.y + half.height - 1;
    context.DrawLine(wxPoint(half.x, half.y), wxPoint(right, bottom));
    context.DrawLine(wxPoint(right, half.y), wxPoint(half.x, bottom));
}

void FacingPages::DrawWhiteLine(RenderContext& context, const wxPoint& from, const wxPoint& to)
{
    context.SetPen(*wxWHITE, 1, wxJOIN_BEVEL, wxCAP_BUTT);
    context.DrawLine(from, to);
}

bool FacingPages::DrawBackground(RenderContext& context, const wxRect& rect, RenderPass pass)
{
    if (left_)
        RenderBackgroundOf(left_.get(), context, pass, true);
    if (right_)
        RenderBackgroundOf(right_.get(), context, pass, true);
    // Fold line and placeholder are aids for the screen and must stay out of printed output.
    if (IsScreenPass(pass)) {
        wxRect first, second;
        SplitRect(rect, &first, &second);
        if (left_ && right_)
            DrawFold(context, rect);
        else
            DrawPlaceholder(context, left_ ? second : first);
    }
    return true;
}

bool FacingPages::DrawContent(RenderContext& context, const wxRect& rect, RenderPass pass)
{
    wxRect first, second;
    SplitRect(rect, &first, &second);
    if (left_ && right_) {
        // Boxes may reach across the fold.
        left_->DrawContent(context, rect, pass);
        // Drawn second, so boxes of the right page lie above those of the left one where they
        // overlap.
        right_->DrawContent(context, rect, pass);
        return true;
    }
    ElementContainer* page = left_ ? left_.get() : right_.get();
    if (page) {
        // A lone page gets its own half as its rectangle, not the whole spread, and is clipped to
        // it, so that a box reaching over the fold does not spill into the half without a page.
        const wxRect& half = left_ ? first : second;
        context.SetClippingRect(half);
        page->DrawContent(context, half, pass);
        context.ResetClipping();
    }
    // Comes after ResetClipping, because the placeholder lies outside the half that was clipped
    // to.
    if (IsScreenPass(pass))
        DrawPlaceholder(context, left_ ? second : first);
    return true;
}

bool FacingPages::DrawForeground(RenderContext& context, const wxRect& rect, RenderPass pass)
{
    wxRect first, second;
    SplitRect(rect, &first, &second);
    // Each foreground stays with its own half, even when both pages are present and their boxes
    // share the whole rectangle.
    if (left_)
        left_->DrawForeground(context, first, pass);
    if (right_)
        right_->DrawForeground(context, second, pass);
    return true;
}

bool FacingPages::DrawBackgroundClipped(RenderContext& context, const wxRect& rect, RenderPass pass)
{
    wxRect first, second;
    SplitRect(rect, &first, &second);
    // Calls the pages directly instead of going through RenderBackgroundOf, so their draw flags
    // are not touched, and neither fold nor placeholder is added.
    if (left_)
        left_->DrawBackgroundClipped(context, first, pass);
    if (right_)
        right_->DrawBackgroundClipped(context, second, pass);
    return true;
}
