// The editor's decorator stack with its overlays, and the selection handles.
#include "editor/CoverNavigation.h"
#include "editor/EditorDecoratorStack.h"
#include "editor/FacingCoverLegend.h"
#include "editor/HorizontalLegendDecorator.h"
#include "editor/PhysicalNavigation.h"
#include "editor/SelectionHandles.h"
#include "document/BookEditor.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "model/FacingPages.h"
#include "model/SimpleDecorator.h"
#include "calendar/CalendarDecorator.h"
#include "calendar/CalendarRenderers.h"
#include "tests/editor/ViewTestRoot.h"
#include "tests/support/RecordingRenderContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// An overlay has to stay the innermost decorator, so later decorators go in above it and not at
// the inner end of the chain. Each insert lands directly above the overlay and becomes the new
// insertion point, which keeps several inserts in the order they were made.
TEST(EditorOverlaysTest, DecoratorsInsertedBelowOverlaysStayAboveTheCalendarGrid)
{
    RegisterCalendarRenderers();
    CalendarDecorator* style = FindCalendarRenderer("cal1");
    ASSERT_NE(nullptr, style);
    auto book = MakeViewTestBook({2, 2, true, false});
    BookRoot* root = book->GetRoot();
    EditorDecoratorStack stack(nullptr);
    SimpleDecorator* selection = stack.Push(std::make_unique<SimpleDecorator>(root));
    // The registry's renderer is shared, so the stack is given a clone to own instead of the
    // registered object.
    std::unique_ptr<CalendarDecorator> grid = style->Clone();
    CalendarDecorator* gridPointer = grid.get();
    stack.PushOverlay(std::move(grid));
    // With nothing inserted yet, the insertion point is the decorator directly above the overlay.
    EXPECT_EQ(selection, stack.GetInsertionPoint());

    auto first = std::make_unique<SimpleDecorator>(root);
    auto second = std::make_unique<SimpleDecorator>(root);
    // The raw pointers are taken before the moves, because a moved-from unique_ptr is null and
    // could no longer identify the decorators below.
    SimpleDecorator* firstPointer = first.get();
    SimpleDecorator* secondPointer = second.get();
    stack.InsertBelowOverlays(std::move(first));
    stack.InsertBelowOverlays(std::move(second));
    stack.SetTarget(root->GetSpread(0));

    // selection -> first -> second -> grid -> spread
    EXPECT_EQ(selection, stack.GetOutermost());
    EXPECT_EQ(firstPointer, selection->GetInner());
    EXPECT_EQ(secondPointer, firstPointer->GetInner());
    EXPECT_EQ(gridPointer, secondPointer->GetInner());
    EXPECT_EQ(root->GetSpread(0), gridPointer->GetInner());
    // The target hangs below the grid but does not count as part of the stack, so the innermost
    // decorator is still the grid.
    EXPECT_EQ(gridPointer, stack.GetInnermost());
    EXPECT_EQ(secondPointer, stack.GetInsertionPoint());
}

TEST(EditorOverlaysTest, WithoutOverlaysAnInsertIsAPlainPush)
{
    auto book = MakeViewTestBook({2, 2, true, false});
    EditorDecoratorStack stack(nullptr);
    SimpleDecorator* outer = stack.Push(std::make_unique<SimpleDecorator>(book->GetRoot()));
    auto inner = std::make_unique<SimpleDecorator>(book->GetRoot());
    SimpleDecorator* innerPointer = inner.get();
    stack.InsertBelowOverlays(std::move(inner));
    EXPECT_EQ(innerPointer, outer->GetInner());
    EXPECT_EQ(innerPointer, stack.GetInnermost());
    // A null insertion point means that there is no overlay to stay above. InsertBelowOverlays
    // then appends at the inner end, as Push would.
    EXPECT_EQ(nullptr, stack.GetInsertionPoint());
    // No legend: nothing is turned, points stay.
    EXPECT_FALSE(stack.IsUpsideDown());
    EXPECT_EQ(wxPoint(12, -3), stack.MapPoint(wxPoint(12, -3)));
}

// The legend heads the decorator chain and also supplies the stack's orientation and point
// mapping. It needs a target and a placed rectangle before its centre can be used.
TEST(EditorOverlaysTest, TheLegendTurnsAndMapsForTheStack)
{
    auto book = MakeViewTestBook({2, 2, true, false});
    // Declared before the stack, so it is destroyed after it; the legend is built on a pointer to
    // this navigation.
    PhysicalNavigation nav(book.get(), true, false, true);
    nav.SetPage(1);
    EditorDecoratorStack stack(nullptr);
    stack.SetLegend(std::make_unique<HorizontalLegendDecorator>(new FacingCoverLegend(&nav)));
    ASSERT_NE(nullptr, stack.GetLegend());
    EXPECT_EQ(stack.GetLegend(), stack.GetOutermost());
    stack.SetTarget(nav.GetCurrentNode());
    stack.GetOutermost()->Place(wxRect(0, 0, 400, 300));
    EXPECT_TRUE(stack.IsUpsideDown());
    const wxPoint centre = stack.GetLegend()->GetCentre();
    // A half turn about the centre negates both offsets: a point 5 left and 7 above comes out 5
    // right and 7 below. A plain mirroring would change only one of the two.
    EXPECT_EQ(centre + wxPoint(5, 7), stack.MapPoint(centre - wxPoint(5, 7)));
}

// The squares are 8 px wide with a 2 px gap, hence the offset of -10 on the left and top and +2
// past the right and bottom.
TEST(EditorOverlaysTest, SelectionHandlesKeepTwoPixelsOffTheFrame)
{
    struct Case {
        wxRect box;
        bool marks;
    };
    // The 1 px wide box shows that no handle is dropped on a tiny box, although its squares
    // overlap. The 61 by 41 box has odd sides, so its halves round down to 30 and 20 and put the
    // centre at (130, 70).
    for (const Case& c : {Case{{100, 50, 1, 20}, false}, Case{{100, 50, 61, 41}, true}}) {
        RecordingRenderContext context;
        DrawSelectionHandles(context, c.box, c.marks);
        const int x = c.box.x, y = c.box.y, w = c.box.width, h = c.box.height;
        const int cx = x + w / 2, cy = y + h / 2;
        const std::vector<wxPoint> corners = {
            {x - 10, y - 10}, {cx - 4, y - 10}, {x + w + 2, y - 10}, {x - 10, cy - 4},
            {x + w + 2, cy - 4}, {x - 10, y + h + 2}, {cx - 4, y + h + 2}, {x + w + 2, y + h + 2},
        };
        const auto squares = context.CallsNamed("DrawRectangle");
        // The squares are compared by index, so the drawing order matters too: row by row from the
        // top, left to right, with no square in the middle. The assertion also keeps the indexing
        // below in range.
        ASSERT_EQ(8u, squares.size());
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(wxRect(corners[i], wxSize(8, 8)), squares[i].rects[0]) << "square " << i;
        const auto triangles = context.CallsNamed("DrawPolygon");
        ASSERT_EQ(c.marks ? 8u : 0u, triangles.size());
        if (c.marks) {
            // The first mark of the top-left corner and the last of the
            // bottom-right one, from the corner squares' top-left points.
            const wxPoint tl = corners[0], br = corners[7];
            EXPECT_EQ((std::vector<wxRealPoint>{wxPoint(tl.x + 8, tl.y - 8), wxPoint(tl.x + 24, tl.y - 8),
                                                wxPoint(tl.x + 12, tl.y)}),
                      triangles[0].points);
            EXPECT_EQ((std::vector<wxRealPoint>{wxPoint(br.x - 16, br.y + 16), wxPoint(br.x, br.y + 16),
                                                wxPoint(br.x - 4, br.y + 8)}),
                      triangles[7].points);
        }
    }
}

// Each grab zone is 10 px deep, covering the 8 px square and its 2 px gap. Beyond these zones lies
// a band that turns the box, and further out nothing is hit.
TEST(EditorOverlaysTest, HandleZonesGrabEdgesCornersAndRotation)
{
    // The box (100, 50, 60, 40): centre (130, 70).
    const wxRect box(100, 50, 60, 40);
    struct Case {
        wxPoint at;
        int grip;
    };
    // Edge grips are single bits and corners are their sums: top 1, right 2, bottom 4, left 8, so
    // top-left is 9 and bottom-right 6. Pairs of points pin the borders: (134, 49) still grabs the
    // top edge while (135, 45) misses, and (100, 32) turns while (100, 31), 19 px above the box,
    // does not.
    const Case kCases[] = {
        {{90, 40}, 9},   {{99, 49}, 9},   {{125, 40}, 1},  {{134, 49}, 1},  {{160, 40}, 3},
        {{92, 70}, 8},   {{165, 70}, 2},  {{90, 90}, 12},  {{130, 95}, 4},  {{169, 99}, 6},
        // 12 px left of the box and 5 px below its top: turning.
        {{88, 55}, 32},  {{100, 32}, 32}, {{150, 105}, 32}, {{175, 55}, 32},
        // The bottom-left side zone starts 16 px out, not 18.
        {{84, 80}, 32},  {{83, 80}, 0},
        {{100, 49}, 0},  {{135, 45}, 0},  {{100, 31}, 0},  {{130, 70}, 0},  {{300, 300}, 0},
    };
    // Only (130, 70) lies inside the frame. There HitTestHandles gives 0 while HitTestBox gives
    // 16; at the other points both must agree.
    for (const Case& c : kCases) {
        EXPECT_EQ(c.grip, HitTestHandles(box, c.at)) << c.at.x << "," << c.at.y;
        // Inside the frame the whole box moves; outside the handles decide.
        EXPECT_EQ(box.Contains(c.at) ? 16 : c.grip, HitTestBox(box, c.at)) << c.at.x << "," << c.at.y;
    }
}
