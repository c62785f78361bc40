#include "render/Renderable.h"

#include <gtest/gtest.h>

namespace {

// A node that draws nothing; only its geometry is looked at.
class FakeNode : public Renderable {
public:
    bool Render(RenderContext&, RenderPass) override { return true; }
};

void ExpectRect(const wxRect& r, int x, int y, int w, int h)
{
    EXPECT_EQ(r, wxRect(x, y, w, h)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

TEST(RenderableTest, StartsAtScaleOneWithAnEmptyRectangle)
{
    FakeNode node;
    EXPECT_DOUBLE_EQ(node.GetScale(), 1.0);
    ExpectRect(node.GetDrawnRect(), 0, 0, 0, 0);
}

TEST(RenderableTest, DefaultPlaceTakesTheTargetAtScaleOne)
{
    FakeNode node;
    node.FitInto(wxRect(0, 0, 100, 100), wxSize(400, 300));
    ASSERT_DOUBLE_EQ(node.GetScale(), 0.25);
    node.Place(wxRect(5, 6, 70, 80));
    EXPECT_DOUBLE_EQ(node.GetScale(), 1.0);
    ExpectRect(node.GetDrawnRect(), 5, 6, 70, 80);
}

struct FitIntoCase {
    wxRect target;
    wxSize size;
    wxRect drawn;
    double scale;
};

TEST(RenderableTest, FitIntoCentresTheLargestFittingRectangle)
{
    const FitIntoCase kCases[] = {
        {{0, 0, 100, 100}, {400, 300}, {0, 12, 100, 75}, 0.25},
        {{10, 20, 100, 100}, {300, 400}, {22, 20, 75, 100}, 0.25},
        {{0, 0, 200, 100}, {100, 50}, {0, 0, 200, 100}, 2.0},
        {{-50, -50, 40, 40}, {10, 10}, {-50, -50, 40, 40}, 4.0},
        // A zero extent gives scale 0 and an empty rectangle centred in the target.
        {{0, 0, 100, 60}, {0, 50}, {50, 30, 0, 0}, 0.0},
        {{0, 0, 0, 60}, {10, 50}, {0, 30, 0, 0}, 0.0},
    };
    for (const FitIntoCase& c : kCases) {
        FakeNode node;
        node.FitInto(c.target, c.size);
        ExpectRect(node.GetDrawnRect(), c.drawn.x, c.drawn.y, c.drawn.width, c.drawn.height);
        EXPECT_DOUBLE_EQ(node.GetScale(), c.scale);
    }
}

TEST(RenderableTest, FitIntoAnUnchangedRectangleAndSizeOnlyMoves)
{
    FakeNode node;
    node.FitInto(wxRect(0, 0, 100, 100), wxSize(400, 300));
    const wxRect drawn = node.GetDrawnRect();
    // The target now has the drawn rectangle's extent: the position moves,
    // the scale stays, nothing is refitted.
    node.FitInto(wxRect(30, 40, drawn.width, drawn.height), wxSize(400, 300));
    ExpectRect(node.GetDrawnRect(), 30, 40, 100, 75);
    EXPECT_DOUBLE_EQ(node.GetScale(), 0.25);
}

TEST(RenderableTest, FitIntoWithAnotherRectangleFitsAgain)
{
    FakeNode node;
    node.FitInto(wxRect(0, 0, 100, 100), wxSize(400, 300));
    node.FitInto(wxRect(0, 0, 200, 200), wxSize(400, 300));
    ExpectRect(node.GetDrawnRect(), 0, 25, 200, 150);
    EXPECT_DOUBLE_EQ(node.GetScale(), 0.5);
}

TEST(RenderableTest, FitIntoWithAChangedSizeRecomputesTheScale)
{
    // A layout change gives the node a new size while the target keeps the
    // drawn rectangle's extent: the scale must follow the new size.
    FakeNode node;
    node.FitInto(wxRect(0, 0, 100, 75), wxSize(400, 300));
    ASSERT_DOUBLE_EQ(node.GetScale(), 0.25);
    node.FitInto(wxRect(0, 0, 100, 75), wxSize(800, 600));
    EXPECT_DOUBLE_EQ(node.GetScale(), 0.125);
    ExpectRect(node.GetDrawnRect(), 0, 0, 100, 75);
}

TEST(RenderableTest, FitIntoAfterPlaceDoesNotTakeTheShortcut)
{
    // Place set scale 1 without a fit; a fit into a target of the same extent
    // must still compute its scale.
    FakeNode node;
    node.Place(wxRect(0, 0, 100, 75));
    node.FitInto(wxRect(0, 0, 100, 75), wxSize(400, 300));
    EXPECT_DOUBLE_EQ(node.GetScale(), 0.25);
}

} // namespace
