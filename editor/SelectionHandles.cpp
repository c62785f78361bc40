/*
 * Draws the handles around a frame and tells which of them a point hits. Both halves work out
 * their places separately from the same unturned rectangle, so a change to the offsets in one must
 * be matched in the other. Neither knows the box's angle: the caller turns the context before
 * drawing and the point before testing.
 */
#include "editor/SelectionHandles.h"

#include "editor/DragGeometry.h"
#include "render/RenderContext.h"

namespace {

// The two marks of a corner square, relative to its top-left corner.
struct CornerMarks {
    wxPoint first[3];
    wxPoint second[3];
};

// For a frame at (100, 100) the corner square starts at (90, 90), so the first triangle is (98,
// 82), (114, 82), (102, 90), above the frame; the second is its mirror image to the left.
const CornerMarks kTopLeftMarks = {{{8, -8}, {24, -8}, {12, 0}}, {{-8, 8}, {-8, 24}, {0, 12}}};
const CornerMarks kTopRightMarks = {{{-16, -8}, {0, -8}, {-4, 0}}, {{16, 8}, {16, 24}, {8, 12}}};
const CornerMarks kBottomLeftMarks = {{{-8, 0}, {-8, -16}, {0, -4}}, {{8, 16}, {24, 16}, {12, 8}}};
const CornerMarks kBottomRightMarks = {{{16, 0}, {16, -16}, {8, -4}}, {{-16, 16}, {0, 16}, {-4, 8}}};

void DrawMarks(RenderContext& context, const wxPoint& corner, const CornerMarks& marks)
{
    for (const wxPoint* triangle : {marks.first, marks.second}) {
        const wxPoint points[3] = {corner + triangle[0], corner + triangle[1], corner + triangle[2]};
        context.DrawPolygon(points, 3);
    }
}

void DrawSquare(RenderContext& context, const wxPoint& corner)
{
    context.DrawRectangle(wxRect(corner, wxSize(8, 8)));
}

} // namespace

void DrawSelectionHandles(RenderContext& context, const wxRect& rect, bool rotationMarks)
{
    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    const int cx = x + w / 2, cy = y + h / 2;
    // A frame at x = 100 with width 50 covers 100 to 149: the left squares take 90 to 97, the
    // right ones 152 to 159, leaving two pixels free on each side.
    const int left = x - 10, right = x + w + 2, top = y - 10, bottom = y + h + 2;

    DrawSquare(context, wxPoint(left, top));
    if (rotationMarks)
        DrawMarks(context, wxPoint(left, top), kTopLeftMarks);
    DrawSquare(context, wxPoint(cx - 4, top));
    DrawSquare(context, wxPoint(right, top));
    if (rotationMarks)
        DrawMarks(context, wxPoint(right, top), kTopRightMarks);
    DrawSquare(context, wxPoint(left, cy - 4));
    DrawSquare(context, wxPoint(right, cy - 4));
    DrawSquare(context, wxPoint(left, bottom));
    if (rotationMarks)
        DrawMarks(context, wxPoint(left, bottom), kBottomLeftMarks);
    DrawSquare(context, wxPoint(cx - 4, bottom));
    DrawSquare(context, wxPoint(right, bottom));
    if (rotationMarks)
        DrawMarks(context, wxPoint(right, bottom), kBottomRightMarks);
}

int HitTestHandles(const wxRect& rect, const wxPoint& point)
{
    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    const int cx = x + w / 2, cy = y + h / 2;
    struct Zone {
        wxRect area;
        int grip;
    };
    const Zone zones[] = {
        {{x - 10, y - 10, 10, 10}, kEdgeTop | kEdgeLeft},
        {{cx - 5, y - 10, 10, 10}, kEdgeTop},
        {{x + w, y - 10, 10, 10}, kEdgeTop | kEdgeRight},
        {{x - 10, cy - 5, 10, 10}, kEdgeLeft},
        {{x + w, cy - 5, 10, 10}, kEdgeRight},
        {{x - 10, y + h, 10, 10}, kEdgeBottom | kEdgeLeft},
        {{cx - 5, y + h, 10, 10}, kEdgeBottom},
        {{x + w, y + h, 10, 10}, kEdgeBottom | kEdgeRight},
        // Above and below the corners...
        {{x, y - 18, 16, 8}, 32},
        {{x + w - 16, y - 18, 16, 8}, 32},
        {{x + w - 16, y + h + 10, 16, 8}, 32},
        {{x, y + h + 10, 16, 8}, 32},
        // ...and beside them; the last one starts 16 pixels out, not 18.
        {{x - 18, y, 8, 16}, 32},
        {{x + w + 10, y, 8, 16}, 32},
        {{x + w + 10, y + h - 16, 8, 16}, 32},
        {{x - 16, y + h - 16, 8, 16}, 32},
    };
    // The first match wins, which matters when a small box makes zones overlap: with x = 100 and
    // width 4 the top left zone spans 90 to 99 and the top middle one 97 to 106, so a press at 98
    // grabs the corner.
    for (const Zone& zone : zones)
        if (zone.area.Contains(point))
            return zone.grip;
    return 0;
}

int HitTestBox(const wxRect& rect, const wxPoint& point)
{
    // The zones all lie outside the frame, so testing the inside first hides no handle.
    return rect.Contains(point) ? 16 : HitTestHandles(rect, point);
}
