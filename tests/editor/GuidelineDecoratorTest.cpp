// Snap guide lines: which guide catches a coordinate, when the active guide
// goes, and where its line is drawn.
#include "editor/GuidelineDecorator.h"
#include "model/Book.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/ImageElement.h"
#include "tests/editor/ViewTestRoot.h"
#include "tests/support/RecordingRenderContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Puts guides over a placed test page, snaps coordinates to them, moves a box and renders, then
// checks which guide stays active and which lines appear. A guide must be added before SnapX or
// SnapY can make it active; SetMovingRect may then drop it, and Render draws what is left once
// SetArea has named an area. Each check builds a fresh GuidedPage, so no active guide carries
// over. The book comes before the guides because members initialise in declaration order and the
// guides take its root.
struct GuidedPage {
    GuidedPage() : book(MakeViewTestBook({2, 0, true, false})), guides(book->GetRoot())
    {
        page = book->GetRoot()->GetPage(0);
        guides.SetInner(page);
        page->Place(wxRect(0, 0, 1000, 800));
    }
    std::unique_ptr<Book> book;
    BookPage* page;
    GuidelineDecorator guides;
};

// One recorded stroke with the pen colour that was in force when it was drawn.
struct Line {
    wxRealPoint from, to;
    wxColour colour;
};

// Replays the calls from index `from` on, remembering the last pen set, since a DrawLine call is
// paired here with an earlier SetPen. A pen set before `from` is not seen: a line without its own
// SetPen in the range gets a default, invalid wxColour.
std::vector<Line> LinesOf(const RecordingRenderContext& context, size_t from)
{
    std::vector<Line> lines;
    wxColour pen;
    for (size_t i = from; i < context.Calls().size(); ++i) {
        const auto& call = context.Calls()[i];
        if (call.name == "SetPen")
            pen = call.colour;
        if (call.name == "DrawLine")
            lines.push_back({call.points[0], call.points[1], pen});
    }
    return lines;
}

} // namespace

TEST(GuidelineDecoratorTest, TheFirstGuideThatCatchesWins)
{
    // The same positions serve both directions. The distance is inclusive: with a guide at 100 and
    // distance 5, 95 and 105 still snap while 94 and 106 do not, and distance 0 catches only 100
    // itself. In the first row 103 is nearer to 102, yet 100 wins because it was added first.
    struct Case {
        std::vector<int> positions;
        int distance, x;
        bool snaps;
        int snapped;
    };
    const Case kCases[] = {
        {{100, 103}, 5, 102, true, 100},
        {{103, 100}, 5, 102, true, 103}, // not the nearest: the first added
        {{100}, 5, 95, true, 100},
        {{100}, 5, 105, true, 100},
        {{100}, 5, 94, false, 94},
        {{100}, 5, 106, false, 106},
        {{100}, 0, 100, true, 100},
        {{}, 5, 100, false, 100},
    };
    for (const Case& c : kCases) {
        GuidedPage p;
        for (int position : c.positions) {
            p.guides.AddVerticalGuide(position, c.distance, 50, nullptr);
            p.guides.AddHorizontalGuide(position, c.distance, 50, nullptr);
        }
        // SnapX and SnapY write the guide's position back through their argument. On a miss the
        // coordinate must come back unchanged and no guide may become active, as with 94 and 106.
        int x = c.x, y = c.x;
        EXPECT_EQ(c.snaps, p.guides.SnapX(x)) << "x " << c.x;
        EXPECT_EQ(c.snaps, p.guides.SnapY(y)) << "y " << c.x;
        EXPECT_EQ(c.snapped, x);
        EXPECT_EQ(c.snapped, y);
        EXPECT_EQ(c.snaps, p.guides.GetActiveVertical() != nullptr);
        EXPECT_EQ(c.snaps, p.guides.GetActiveHorizontal() != nullptr);
    }
}

TEST(GuidelineDecoratorTest, AMovedBoxDropsTheGuideNoEdgeTouches)
{
    // The far edge is position plus size, not wxRect::GetRight, which is one less: 50 + 50 = 100
    // touches the guide in the second row. In the last row the edges lie at 75 and 125, so both
    // guides go although the centre is at 100.
    struct Case {
        wxRect moving;
        bool keepsX, keepsY;
    };
    const Case kCases[] = {
        {{100, 100, 50, 50}, true, true},  // left and top edge on the guides
        {{50, 60, 50, 40}, true, true},    // right and bottom edge on them
        {{101, 100, 50, 50}, false, true},
        {{100, 99, 50, 50}, true, false},
        {{75, 75, 50, 50}, false, false},  // the centre on them does not count
    };
    for (const Case& c : kCases) {
        GuidedPage p;
        p.guides.AddVerticalGuide(100, 5, 100, nullptr);
        p.guides.AddHorizontalGuide(100, 5, 100, nullptr);
        // Both coordinates start 2 units off their guide, so both guides are active before the box
        // moves. Without that the rows expecting a dropped guide would pass for nothing.
        int x = 98, y = 102;
        ASSERT_TRUE(p.guides.SnapX(x) && p.guides.SnapY(y));
        p.guides.SetMovingRect(c.moving);
        EXPECT_EQ(c.keepsX, p.guides.GetActiveVertical() != nullptr) << c.moving.x;
        EXPECT_EQ(c.keepsY, p.guides.GetActiveHorizontal() != nullptr) << c.moving.y;
    }
    GuidedPage p;
    p.guides.AddVerticalGuide(100, 5, 100, nullptr);
    int x = 100;
    p.guides.SnapX(x);
    // Clearing must forget the active guide as well as the list, so a later snap at the very same
    // coordinate finds nothing.
    p.guides.ClearGuides();
    EXPECT_EQ(nullptr, p.guides.GetActiveVertical());
    EXPECT_FALSE(p.guides.SnapX(x));
}

TEST(GuidelineDecoratorTest, ActiveGuidesAreDrawnAsBlackLinesBetweenWhiteOnes)
{
    GuidedPage p;
    const wxRect a = p.page->GetDrawnRect();
    // The expected coordinates below add model units straight to pixels, which holds only at scale
    // 1.
    ASSERT_EQ(1.0, p.page->GetScale()) << "the test format fills 1000 x 800 at scale 1";
    const wxPoint o = p.page->GetContainerOffset();
    ImageElement other(p.book->GetRoot(), 300, 200, 100, 50);
    // The snap position 300 and the drawing position 310 differ on purpose: the line has to appear
    // at 310, not where the coordinate was caught.
    p.guides.AddVerticalGuide(300, 5, 310, &other);
    p.guides.AddHorizontalGuide(400, 5, 420, nullptr);
    p.guides.SetArea(p.page);
    int x = 302, y = 398;
    ASSERT_TRUE(p.guides.SnapX(x) && p.guides.SnapY(y));
    // Left edge 300 and top edge 400 lie on the two guides, so both stay active for drawing.
    p.guides.SetMovingRect(wxRect(300, 400, 60, 30));

    RecordingRenderContext context;
    p.guides.Render(context, RenderPass::kEditor);
    // The page rendered alone tells how many calls belong to it. The decorator draws its inner
    // area first, so everything after that count is guide lines.
    RecordingRenderContext inner;
    p.page->Render(inner, RenderPass::kEditor);
    const std::vector<Line> lines = LinesOf(context, inner.Calls().size());
    ASSERT_EQ(6u, lines.size());
    // Vertical: from 10 mm (120 units at 300 dpi) above the higher box to
    // 10 mm below the lower one.
    const int top = a.y + (o.y + 200 - 120), bottom = a.y + (o.y + 430 + 120);
    // Three strokes side by side form one guide: white at 309, black at 310, white at 311, all
    // relative to the area. The vertical guide's strokes come first, so index 4 below is the black
    // middle stroke of the horizontal one.
    const int lineX = a.x + 310;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(wxRealPoint(lineX - 1 + i, top), lines[size_t(i)].from);
        EXPECT_EQ(wxRealPoint(lineX - 1 + i, bottom), lines[size_t(i)].to);
        EXPECT_EQ(i == 1 ? wxColour(0, 0, 0) : *wxWHITE, lines[size_t(i)].colour);
    }
    // Horizontal, without reference box: across the whole area.
    EXPECT_EQ(wxRealPoint(a.x, a.y + 420), lines[4].from);
    EXPECT_EQ(wxRealPoint(a.x + a.width, a.y + 420), lines[4].to);
}

TEST(GuidelineDecoratorTest, LinesOutsideTheAreaOrWithoutAreaAreNotDrawn)
{
    // The page is 1000 wide, so 0 and 1000 are its very edges: a drawing position there counts as
    // outside, just like -1.
    for (int drawing : {-1, 0, 1000}) {
        GuidedPage p;
        p.guides.AddVerticalGuide(100, 5, drawing, nullptr);
        p.guides.SetArea(p.page);
        int x = 100;
        EXPECT_TRUE(p.guides.SnapX(x)); // snaps all the same
        RecordingRenderContext context, inner;
        p.guides.Render(context, RenderPass::kEditor);
        p.page->Render(inner, RenderPass::kEditor);
        EXPECT_EQ(inner.Log(), context.Log()) << "drawing position " << drawing;
    }
    GuidedPage p;
    p.guides.AddVerticalGuide(100, 5, 300, nullptr);
    int x = 100;
    p.guides.SnapX(x);
    RecordingRenderContext context, inner;
    p.guides.Render(context, RenderPass::kEditor);
    p.page->Render(inner, RenderPass::kEditor);
    EXPECT_EQ(inner.Log(), context.Log()) << "no area: only the inner area";
    // The guide is still active here, yet without an inner area Render reports false and draws
    // nothing at all.
    p.guides.SetInner(nullptr);
    RecordingRenderContext none;
    EXPECT_FALSE(p.guides.Render(none, RenderPass::kEditor));
    EXPECT_TRUE(none.Calls().empty());
}
