/*
 * Catches the coordinates of a dragged box at a guide and draws the guide that caught it over the
 * page area. A drag fills the two lists; each mouse move then snaps a coordinate and afterwards
 * reports the box through SetMovingRect, which may drop the guide again. Render therefore finds at
 * most one active guide per axis, kept as an index into its list with -1 for none. Without a page
 * area only the inner area is rendered.
 */
#include "editor/GuidelineDecorator.h"

#include "model/BookRoot.h"
#include "model/Element.h"
#include "render/RenderContext.h"
#include "resources/PageLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

GuidelineDecorator::GuidelineDecorator(BookRoot* root) : SimpleDecorator(root) {}

void GuidelineDecorator::AddVerticalGuide(int position, int distance, int drawingPosition,
                                          Element* reference)
{
    vertical_.push_back({position, distance, drawingPosition, reference});
}

void GuidelineDecorator::AddHorizontalGuide(int position, int distance, int drawingPosition,
                                            Element* reference)
{
    horizontal_.push_back({position, distance, drawingPosition, reference});
}

void GuidelineDecorator::ClearGuides()
{
    vertical_.clear();
    horizontal_.clear();
    // An index left over would point into an emptied list, and the getters would follow it.
    ClearActive();
}

void GuidelineDecorator::ClearActive()
{
    ClearActiveX();
    ClearActiveY();
}

bool GuidelineDecorator::Snap(const std::vector<Guideline>& guides, int& value, int& active)
{
    // List order decides: with guides at 100 and 104, both of distance 5, the value 103 becomes
    // 100. The difference is taken in 64 bits so that coordinates far apart cannot overflow int.
    for (size_t i = 0; i < guides.size(); ++i) {
        if (std::llabs(int64_t(value) - guides[i].position) <= guides[i].distance) {
            value = guides[i].position;
            active = int(i);
            return true;
        }
    }
    // A miss also drops what an earlier call on this axis had found, so the last call counts.
    active = -1;
    return false;
}

bool GuidelineDecorator::SnapX(int& x)
{
    return Snap(vertical_, x, activeX_);
}

bool GuidelineDecorator::SnapY(int& y)
{
    return Snap(horizontal_, y, activeY_);
}

const Guideline* GuidelineDecorator::GetActiveVertical() const
{
    return activeX_ >= 0 ? &vertical_[size_t(activeX_)] : nullptr;
}

const Guideline* GuidelineDecorator::GetActiveHorizontal() const
{
    return activeY_ >= 0 ? &horizontal_[size_t(activeY_)] : nullptr;
}

void GuidelineDecorator::SetMovingRect(const wxRect& rect)
{
    moving_ = rect;
    // The comparison is exact, so the box must be reported after snapping. A box at 40 with width
    // 60 keeps a guide at 100 by its far edge.
    if (const Guideline* g = GetActiveVertical())
        if (rect.x != g->position && rect.x + rect.width != g->position)
            ClearActiveX();
    if (const Guideline* g = GetActiveHorizontal())
        if (rect.y != g->position && rect.y + rect.height != g->position)
            ClearActiveY();
}

int GuidelineDecorator::TenMillimetres() const
{
    const PageLayout* layout = GetRoot() ? GetRoot()->GetPageLayout() : nullptr;
    const double dpi = layout ? layout->GetDpi() : 0;
    // At 300 dpi a millimetre is 11.81 units, rounded to 12, which gives 120. Without a layout the
    // result is 0 and the lines end at the boxes.
    return 10 * int(std::lround(dpi / 25.4));
}

void GuidelineDecorator::DrawLine(RenderContext& context, const wxPoint& from, const wxPoint& to,
                                  bool vertical)
{
    // One pixel across the line's direction: the white neighbours keep the black line visible on
    // dark pictures.
    const wxPoint side = vertical ? wxPoint(1, 0) : wxPoint(0, 1);
    context.SetPen(*wxWHITE, 1, wxJOIN_BEVEL, wxCAP_BUTT);
    context.DrawLine(from - side, to - side);
    context.SetPen(wxColour(0, 0, 0, 255), 1, wxJOIN_BEVEL, wxCAP_BUTT);
    context.DrawLine(from, to);
    context.SetPen(*wxWHITE, 1, wxJOIN_BEVEL, wxCAP_BUTT);
    context.DrawLine(from + side, to + side);
}

bool GuidelineDecorator::Render(RenderContext& context, RenderPass pass)
{
    if (!GetInner())
        return false;
    // The inner area goes first so that the guides lie on top of it.
    const bool drawn = GetInner()->Render(context, pass);
    if (!area_)
        return drawn;
    const double scale = area_->GetScale();
    const wxRect a = area_->GetDrawnRect();
    const wxPoint offset = area_->GetContainerOffset();
    const int e = TenMillimetres();

    if (const Guideline* g = GetActiveVertical()) {
        const long u = std::lround(g->drawingPosition * scale);
        // Zero is excluded too: a position of -1 at scale 0.3 rounds to 0 and must still draw
        // nothing.
        if (u > 0 && u < a.width) {
            const int x = a.x + int(u);
            int top = a.y, bottom = a.y + a.height;
            if (const Element* r = g->reference) {
                const wxRect box = r->GetRect();
                // Both boxes are in container units, so the offset moves them into the page's.
                // With offset 0, scale 0.5, e = 120, the moving box from 200 to 300 and the
                // reference from 500 to 600, the line runs from 40 to 360 pixels below a.y.
                top = a.y + int((std::min(offset.y + moving_.y, offset.y + box.y) - e) * scale);
                bottom = a.y + int((std::max(offset.y + moving_.y + moving_.height,
                                             offset.y + box.y + box.height) + e) * scale);
            }
            DrawLine(context, wxPoint(x, top), wxPoint(x, bottom), true);
        }
    }
    if (const Guideline* g = GetActiveHorizontal()) {
        const long u = std::lround(g->drawingPosition * scale);
        if (u > 0 && u < a.height) {
            const int y = a.y + int(u);
            int left = a.x, right = a.x + a.width;
            if (const Element* r = g->reference) {
                const wxRect box = r->GetRect();
                left = a.x + int((std::min(offset.x + moving_.x, offset.x + box.x) - e) * scale);
                right = a.x + int((std::max(offset.x + moving_.x + moving_.width,
                                            offset.x + box.x + box.width) + e) * scale);
            }
            DrawLine(context, wxPoint(left, y), wxPoint(right, y), false);
        }
    }
    return drawn;
}
