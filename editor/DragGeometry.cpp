/*
 * Works out where boxes land while they are dragged. ResizeBox and MoveBoxes start from the
 * geometry at the press and the whole mouse offset, so rounding and snapping do not add up from
 * step to step. Both try the guides first and use the grid only when no guide caught. The Add
 * functions fill the decorator with those guides beforehand: for a move a guide position is the
 * left or top of the moving bounds, for a resize it is the moving edge itself.
 */
#include "editor/DragGeometry.h"

#include "editor/GuidelineDecorator.h"
#include "render/ElementTransform.h"
#include "render/RectHelpers.h"

#include <cmath>
#include <cstdlib>

namespace {

int RoundToNearest(double value)
{
    return int(std::lround(value));
}

// The guides a step may use: none while they are off, and then none may
// stay active either.
GuidelineDecorator* ActiveGuides(const DragSnapping& snapping)
{
    if (snapping.guides && !snapping.guidesOn)
        snapping.guides->ClearActive();
    return snapping.guidesOn ? snapping.guides : nullptr;
}

} // namespace

std::optional<wxRect> ResizeBox(const ResizeRequest& request, const wxPoint& delta,
                                const DragSnapping& snapping)
{
    const wxRect& press = request.press;
    const int x0 = press.x, y0 = press.y, w0 = press.width, h0 = press.height;
    const int right0 = x0 + w0, bottom0 = y0 + h0;
    const int edges = request.edges, minimum = request.minimum;
    const bool movesX = MovesVerticalEdge(edges), movesY = MovesHorizontalEdge(edges);
    // Only a corner can keep the ratio, since a side grip moves one edge alone. The size test also
    // keeps the divisions by the ratio away from zero.
    const bool keepRatio = request.keepRatio && IsCornerGrip(edges) && w0 > 0 && h0 > 0;
    const double ratio = keepRatio ? double(w0) / h0 : 0.0;

    // X and Y are the moving edges; the anchors are the edges opposite.
    const int anchorX = (edges & kEdgeLeft) ? right0 : x0;
    const int anchorY = (edges & kEdgeTop) ? bottom0 : y0;
    // The direction from the anchor to the moving edge, which turns a side length back into a
    // coordinate.
    const int sideX = (edges & kEdgeLeft) ? -1 : 1, sideY = (edges & kEdgeTop) ? -1 : 1;
    // With a side grip the coordinate of the other axis is computed too, but it does not get into
    // the resized rectangle.
    int X = (edges & kEdgeLeft) ? x0 + delta.x : right0 + delta.x;
    int Y = (edges & kEdgeTop) ? y0 + delta.y : bottom0 + delta.y;
    const auto yFromX = [&] { Y = anchorY + sideY * RoundToNearest(std::abs(X - anchorX) / ratio); };
    const auto xFromY = [&] { X = anchorX + sideX * RoundToNearest(std::abs(Y - anchorY) * ratio); };

    if (keepRatio) {
        // The side that is too long for the ratio gives way. A box of 300 x 200 has ratio 1.5;
        // dragged to 390 x 220 it has 390 > 330, so the width becomes 330.
        if (std::abs(double(X - anchorX)) > ratio * std::abs(double(Y - anchorY)))
            xFromY();
        else
            yFromX();
    }

    GuidelineDecorator* guides = ActiveGuides(snapping);
    bool caught = false;
    if (guides) {
        // With the ratio kept, SnapY tests the Y that follows from a caught X; if it catches as
        // well, X is computed again, so Y has the last word.
        if (movesX && guides->SnapX(X)) {
            caught = true;
            if (keepRatio)
                yFromX();
        }
        if (movesY && guides->SnapY(Y)) {
            caught = true;
            if (keepRatio)
                xFromY();
        }
    }
    // After a catch the grid is skipped, as it could pull the edge off its guide again.
    if (!caught && snapping.grid) {
        wxPoint snapped(X, Y);
        snapping.grid(snapped);
        if (movesX)
            X = snapped.x;
        if (movesY)
            Y = snapped.y;
    }

    // The minimum size, edge by edge: left, right, top, bottom.
    int left = x0, right = right0, top = y0, bottom = bottom0;
    bool clampedX = false, clampedY = false;
    if (edges & kEdgeLeft) {
        left = X;
        // An edge dragged past the opposite one stops the minimum size short of it: with right0
        // 300 and minimum 20, a left edge at 350 goes back to 280. A box that was already smaller
        // grows to the minimum.
        if (left > right0 - minimum) {
            left = right0 - minimum;
            clampedX = true;
        }
    }
    if (edges & kEdgeRight) {
        right = X;
        if (right < x0 + minimum) {
            right = x0 + minimum;
            clampedX = true;
        }
    }
    if (edges & kEdgeTop) {
        top = Y;
        if (top > bottom0 - minimum) {
            top = bottom0 - minimum;
            clampedY = true;
        }
    }
    if (edges & kEdgeBottom) {
        bottom = Y;
        if (bottom < y0 + minimum) {
            bottom = y0 + minimum;
            clampedY = true;
        }
    }
    // A stopped edge no longer lies where the guide put it, so that guide must not stay active.
    if (snapping.guides && clampedX)
        snapping.guides->ClearActiveX();
    if (snapping.guides && clampedY)
        snapping.guides->ClearActiveY();
    if (keepRatio && (clampedX || clampedY)) {
        // A stopped corner keeps the ratio: the other side follows, and both
        // stay at least the minimum.
        int width = right - left, height = bottom - top;
        // With ratio 1.5 and minimum 20, a width stopped at 20 gives height 13; that is too low,
        // so the height becomes 20 and the width 30. When both sides were stopped, the width
        // leads.
        if (clampedX)
            height = RoundToNearest(width / ratio);
        else
            width = RoundToNearest(height * ratio);
        if (width < minimum) {
            width = minimum;
            height = RoundToNearest(minimum / ratio);
        }
        if (height < minimum) {
            height = minimum;
            width = RoundToNearest(minimum * ratio);
        }
        // Measured from the edges that stay, so the opposite corner keeps its place.
        if (edges & kEdgeLeft)
            left = right0 - width;
        else
            right = x0 + width;
        if (edges & kEdgeTop)
            top = bottom0 - height;
        else
            bottom = y0 + height;
    }
    const wxRect resized(left, top, right - left, bottom - top);

    // A turned box turns about its old centre: its new centre moves with it.
    ElementTransform turn;
    // The resize was computed as if the box were not turned. Example at 180 degrees: the old
    // centre is (100, 100) and the new one (110, 100), which maps to (90, 100), so the result
    // shifts by (-20, 0) and the side opposite the grip stays put on screen.
    turn.SetAngle(request.angle);
    turn.SetCentre(GetRectCentre(press));
    const wxPoint centre = GetRectCentre(resized);
    const wxPoint turned = turn.Map(centre);
    if (!request.snapArea.Contains(turned))
        return std::nullopt;
    // A catch is only possible with active guides, so the pointer is not null here. They get the
    // rectangle before the shift for the turn, the one their positions were compared with.
    if (caught)
        guides->SetMovingRect(resized);
    return wxRect(resized.GetPosition() + (turned - centre), resized.GetSize());
}

// Moves the whole group by one offset, so the boxes keep their distances, and returns the shifted
// bounds.
wxRect MoveBoxes(const MoveRequest& request, const wxPoint& delta, const DragSnapping& snapping)
{
    const wxRect& area = request.snapArea;
    const wxRect& centres = request.centres;
    wxPoint offset = delta;
    // Limits the mouse offset by the rectangle of the centres, so boxes may reach over the area's
    // edge. With an area of 0 to 1000 and centres from 100 to 300, an offset of 900 becomes 700.
    // If the centres span more than the area, the right and bottom limits win because they come
    // last.
    if (centres.x + offset.x < area.x)
        offset.x = area.x - centres.x;
    if (centres.y + offset.y < area.y)
        offset.y = area.y - centres.y;
    if (centres.x + centres.width + offset.x > area.x + area.width)
        offset.x = area.x + area.width - centres.x - centres.width;
    if (centres.y + centres.height + offset.y > area.y + area.height)
        offset.y = area.y + area.height - centres.y - centres.height;

    bool caught = false;
    if (GuidelineDecorator* guides = ActiveGuides(snapping)) {
        wxRect moved = request.bounds;
        moved.Offset(offset);
        int x = moved.x, y = moved.y;
        if (guides->SnapX(x)) {
            offset.x += x - moved.x;
            moved.x = x;
            caught = true;
        }
        if (guides->SnapY(y)) {
            offset.y += y - moved.y;
            moved.y = y;
            caught = true;
        }
        if (caught)
            guides->SetMovingRect(moved);
    }
    if (!caught && snapping.grid) {
        // The grid applies to the first point, not to the bounds. If that is at x 13, the offset
        // is 4 and the grid turns 17 into 20, the offset becomes 7.
        const wxPoint wanted = request.first + offset;
        wxPoint snapped = wanted;
        snapping.grid(snapped);
        offset += snapped - wanted;
    }
    wxRect moved = request.bounds;
    moved.Offset(offset);
    return moved;
}

// Example for x: a box from 100 to 300, moving bounds 80 wide, overlap 5. The bounds' left edge is
// caught at 25 (reaching 5 over the box's left edge), 100 (left edges flush), 220 (right edges
// flush) and 295 (5 inside the right edge). The line positions are the box's own edges plus the
// line offset.
void AddMoveBoxGuides(GuidelineDecorator& guides, const std::vector<SnapBox>& boxes,
                      const wxRect& bounds, const wxPoint& lineOffset, const SnapDistances& snap)
{
    const int d = snap.distance, g = snap.overlap;
    const wxPoint& o = lineOffset;
    for (const SnapBox& box : boxes) {
        const wxRect& r = box.frame;
        Element* b = box.reference;
        if (box.framed) {
            guides.AddVerticalGuide(r.x + g - bounds.width, d, o.x + r.x, b);
            guides.AddVerticalGuide(r.x, d, o.x + r.x, b);
            guides.AddVerticalGuide(r.x + r.width - bounds.width, d, o.x + r.x + r.width, b);
            guides.AddVerticalGuide(r.x + r.width - g, d, o.x + r.x + r.width, b);
            guides.AddHorizontalGuide(r.y + g - bounds.height, d, o.y + r.y, b);
            guides.AddHorizontalGuide(r.y, d, o.y + r.y, b);
            guides.AddHorizontalGuide(r.y + r.height - bounds.height, d, o.y + r.y + r.height, b);
            guides.AddHorizontalGuide(r.y + r.height - g, d, o.y + r.y + r.height, b);
        }
        // Centres are aligned for unframed boxes too: in the example above at 100 + 100 - 40 =
        // 160. Each half is rounded down on its own.
        guides.AddVerticalGuide(r.x + r.width / 2 - bounds.width / 2, d, o.x + r.x + r.width / 2, b);
        guides.AddHorizontalGuide(r.y + r.height / 2 - bounds.height / 2, d, o.y + r.y + r.height / 2, b);
    }
}

void AddMoveMarginGuides(GuidelineDecorator& guides, const wxRect& area, const Margins& margins,
                         const wxRect& bounds, int distance)
{
    const Margins& m = margins;
    // The guide lies outside the area by the margin, and its distance grows by the same amount, so
    // that it still catches at the area's edge. With the area at 0, margin 30 and distance 8 it
    // sits at -30 and reaches 38, up to 8.
    guides.AddVerticalGuide(area.x - m.left, distance + m.left, -1, nullptr);
    guides.AddVerticalGuide(area.x + area.width + m.right - bounds.width, distance + m.right, -1, nullptr);
    guides.AddHorizontalGuide(area.y - m.top, distance + m.top, -1, nullptr);
    guides.AddHorizontalGuide(area.y + area.height + m.bottom - bounds.height, distance + m.bottom, -1,
                              nullptr);
}

// Only the gripped edges get guides. For a box from 100 to 300 and overlap 5, a left edge is
// caught at 100 and 295, a right edge at 105 and 300: flush with the box or overlapping it.
void AddResizeBoxGuides(GuidelineDecorator& guides, const std::vector<SnapBox>& boxes, int edges,
                        const wxPoint& lineOffset, const SnapDistances& snap)
{
    const int d = snap.distance, g = snap.overlap;
    const wxPoint& o = lineOffset;
    for (const SnapBox& box : boxes) {
        // An unframed box offers only its centre, which a moving edge does not use.
        if (!box.framed)
            continue;
        const wxRect& r = box.frame;
        Element* b = box.reference;
        if (edges & kEdgeLeft) {
            guides.AddVerticalGuide(r.x, d, o.x + r.x, b);
            guides.AddVerticalGuide(r.x + r.width - g, d, o.x + r.x + r.width, b);
        }
        if (edges & kEdgeRight) {
            guides.AddVerticalGuide(r.x + g, d, o.x + r.x, b);
            guides.AddVerticalGuide(r.x + r.width, d, o.x + r.x + r.width, b);
        }
        if (edges & kEdgeTop) {
            guides.AddHorizontalGuide(r.y, d, o.y + r.y, b);
            guides.AddHorizontalGuide(r.y + r.height - g, d, o.y + r.y + r.height, b);
        }
        if (edges & kEdgeBottom) {
            guides.AddHorizontalGuide(r.y + g, d, o.y + r.y, b);
            guides.AddHorizontalGuide(r.y + r.height, d, o.y + r.y + r.height, b);
        }
    }
}

// Uses the same widened distances as AddMoveMarginGuides; the bounds' size is not subtracted,
// because the position is that of the edge itself.
void AddResizeMarginGuides(GuidelineDecorator& guides, const wxRect& area, const Margins& margins,
                           int edges, int distance)
{
    const Margins& m = margins;
    if (edges & kEdgeLeft)
        guides.AddVerticalGuide(area.x - m.left, distance + m.left, -1, nullptr);
    if (edges & kEdgeRight)
        guides.AddVerticalGuide(area.x + area.width + m.right, distance + m.right, -1, nullptr);
    if (edges & kEdgeTop)
        guides.AddHorizontalGuide(area.y - m.top, distance + m.top, -1, nullptr);
    if (edges & kEdgeBottom)
        guides.AddHorizontalGuide(area.y + area.height + m.bottom, distance + m.bottom, -1, nullptr);
}
