// The rules of dragging boxes, without a view: resizing by the handles (the
// minimum size, the ratio a corner keeps, guides and grid, turned boxes, the
// snap area), moving the selection (kept in the snap area, guides, grid) and
// the guides a press collects from other boxes and the page's margins.
// Document units of 10 per millimetre throughout.
#include "editor/DragGeometry.h"
#include "editor/GuidelineDecorator.h"
#include "render/ElementTransform.h"
#include "render/RectHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kMm = 10;
const wxRect kPage(0, 0, 2000, 1500);

// A guide list for a case: vertical guides (x) and horizontal ones (y),
// each (position, distance).
struct GuideAt {
    bool vertical;
    int position;
    int distance;
};

void AddGuides(GuidelineDecorator& guides, const std::vector<GuideAt>& wanted)
{
    for (const GuideAt& guide : wanted) {
        if (guide.vertical)
            guides.AddVerticalGuide(guide.position, guide.distance, guide.position, nullptr);
        else
            guides.AddHorizontalGuide(guide.position, guide.distance, guide.position, nullptr);
    }
}

// Snaps a point to the nearest multiple of 100 on both axes.
void Grid100(wxPoint& point)
{
    const auto snap = [](int v) { return (v + (v >= 0 ? 50 : -50)) / 100 * 100; };
    point = wxPoint(snap(point.x), snap(point.y));
}

std::string Text(const std::optional<wxRect>& rect)
{
    if (!rect)
        return "dropped";
    return std::to_string(rect->x) + "," + std::to_string(rect->y) + " " + std::to_string(rect->width) + "x"
        + std::to_string(rect->height);
}

struct ResizeCase {
    const char* name;
    wxRect press;
    int edges;
    wxPoint delta;
    std::vector<GuideAt> guides;
    bool guidesOn;
    bool grid;
    std::optional<wxRect> expected;
    // Which guides stay active afterwards.
    bool activeX;
    bool activeY;
};

const wxRect kBox(100, 100, 400, 300);
const wxRect kWide(100, 100, 400, 200); // 2 : 1

const ResizeCase kResizeCases[] = {
    // One edge follows the pointer; the other axis is left alone.
    {"right edge", kBox, kEdgeRight, {50, 999}, {}, true, false, wxRect(100, 100, 450, 300), false, false},
    {"left edge", kBox, kEdgeLeft, {-30, 999}, {}, true, false, wxRect(70, 100, 430, 300), false, false},
    {"top edge", kBox, kEdgeTop, {999, -20}, {}, true, false, wxRect(100, 80, 400, 320), false, false},
    {"bottom edge", kBox, kEdgeBottom, {999, 40}, {}, true, false, wxRect(100, 100, 400, 340), false, false},
    // Each edge stops 20 mm short of the edge opposite.
    {"right edge at the minimum", kBox, kEdgeRight, {-350, 0}, {}, true, false, wxRect(100, 100, 200, 300), false, false},
    {"left edge at the minimum", kBox, kEdgeLeft, {350, 0}, {}, true, false, wxRect(300, 100, 200, 300), false, false},
    {"top edge at the minimum", kBox, kEdgeTop, {0, 250}, {}, true, false, wxRect(100, 200, 400, 200), false, false},
    {"bottom edge past the top", kBox, kEdgeBottom, {0, -900}, {}, true, false, wxRect(100, 100, 400, 200), false, false},
    // A corner keeps the 2 : 1 of the press, whichever way the pointer
    // leans, and keeps the edges opposite where they were.
    {"corner leaning right", kWide, kEdgeBottom | kEdgeRight, {100, 10}, {}, true, false, wxRect(100, 100, 420, 210), false, false},
    {"corner leaning down", kWide, kEdgeBottom | kEdgeRight, {10, 100}, {}, true, false, wxRect(100, 100, 410, 205), false, false},
    {"top-left corner", kWide, kEdgeTop | kEdgeLeft, {-100, -10}, {}, true, false, wxRect(80, 90, 420, 210), false, false},
    {"top-right corner", kWide, kEdgeTop | kEdgeRight, {20, -100}, {}, true, false, wxRect(100, 90, 420, 210), false, false},
    // A corner stopped by the minimum keeps its ratio: the short side is
    // 20 mm, the long one twice that.
    {"corner at the minimum", kWide, kEdgeBottom | kEdgeRight, {-350, -150}, {}, true, false, wxRect(100, 100, 400, 200), false, false},
    // A caught edge takes the guide; a corner puts its other edge where
    // the ratio wants it.
    {"right edge on a guide", kBox, kEdgeRight, {10, 0}, {{true, 520, 3 * kMm}}, true, false, wxRect(100, 100, 420, 300), true, false},
    {"corner on a guide", kWide, kEdgeBottom | kEdgeRight, {95, 48}, {{true, 600, 2 * kMm}}, true, false, wxRect(100, 100, 500, 250), true, false},
    {"bottom edge on a guide", kBox, kEdgeBottom, {0, 25}, {{false, 430, 3 * kMm}}, true, false, wxRect(100, 100, 400, 330), false, true},
    // Guides off (Ctrl held): nothing catches and no line stays.
    {"guides off", kBox, kEdgeRight, {10, 0}, {{true, 520, 3 * kMm}}, false, false, wxRect(100, 100, 410, 300), false, false},
    // A guide beyond the minimum catches, but the stopped edge drops it.
    {"guide past the minimum", kBox, kEdgeRight, {-350, 0}, {{true, 250, 15 * kMm}}, true, false, wxRect(100, 100, 200, 300), false, false},
    // The grid only when no guide caught.
    {"grid", kBox, kEdgeRight, {30, 0}, {}, true, true, wxRect(100, 100, 400, 300), false, false},
    {"grid", kBox, kEdgeRight, {60, 0}, {}, true, true, wxRect(100, 100, 500, 300), false, false},
    {"guide before grid", kBox, kEdgeRight, {10, 0}, {{true, 520, 3 * kMm}}, true, true, wxRect(100, 100, 420, 300), true, false},
    // The centre must stay in the snap area: a step that would take it out
    // is dropped.
    {"centre past the page", wxRect(1500, 100, 400, 300), kEdgeRight, {700, 0}, {}, true, false, std::nullopt, false, false},
    {"centre on the page", wxRect(1500, 100, 400, 300), kEdgeRight, {500, 0}, {}, true, false, wxRect(1500, 100, 900, 300), false, false},
};

class ResizeRuleTest : public testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeRuleTest, GivesTheFrameTheRulesWant)
{
    const ResizeCase& c = GetParam();
    GuidelineDecorator guides(nullptr);
    AddGuides(guides, c.guides);
    ResizeRequest request;
    request.press = c.press;
    request.edges = c.edges;
    request.keepRatio = IsCornerGrip(c.edges);
    request.minimum = 20 * kMm;
    request.snapArea = kPage;
    DragSnapping snapping;
    snapping.guides = &guides;
    snapping.guidesOn = c.guidesOn;
    if (c.grid)
        snapping.grid = Grid100;
    // A guide left active by an earlier step must not survive this one
    // unless it catches again.
    int x = c.guides.empty() ? 0 : c.guides.front().position;
    guides.SnapX(x);

    EXPECT_EQ(Text(c.expected), Text(ResizeBox(request, c.delta, snapping))) << c.name;
    EXPECT_EQ(c.activeX, guides.GetActiveVertical() != nullptr) << c.name;
    EXPECT_EQ(c.activeY, guides.GetActiveHorizontal() != nullptr) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ResizeRuleTest, testing::ValuesIn(kResizeCases));

// Where a point of the box's own frame lies on the page once the box is
// turned about its centre.
wxPoint Turned(const wxRect& frame, int angle, const wxPoint& own)
{
    ElementTransform turn;
    turn.SetAngle(angle);
    turn.SetCentre(GetRectCentre(frame));
    return turn.Map(own);
}

// Each turn rounds to whole units.
bool Near(const wxPoint& a, const wxPoint& b)
{
    return std::abs(a.x - b.x) <= 2 && std::abs(a.y - b.y) <= 2;
}

// A turned box grows from the edge opposite the handle: that edge (a
// corner for a corner handle) stays where it was on the page.
TEST(TurnedResizeTest, TheEdgeOppositeTheHandleStaysOnThePage)
{
    struct Handle {
        int edges;
        wxPoint delta;
    };
    const Handle kHandles[] = {
        {kEdgeRight, {120, 0}},  {kEdgeLeft, {-80, 0}},
        {kEdgeBottom, {0, 90}},  {kEdgeTop, {0, -60}},
        {kEdgeBottom | kEdgeRight, {80, 40}}, {kEdgeTop | kEdgeLeft, {-80, -40}},
    };
    const wxRect press(600, 500, 400, 200);
    for (int angle : {0, 30, 90, 180, 270, 315}) {
        for (const Handle& handle : kHandles) {
            ResizeRequest request;
            request.press = press;
            request.angle = angle;
            request.edges = handle.edges;
            request.keepRatio = IsCornerGrip(handle.edges);
            request.minimum = 20 * kMm;
            request.snapArea = kPage;
            const std::optional<wxRect> frame = ResizeBox(request, handle.delta, DragSnapping());
            ASSERT_TRUE(frame) << angle;
            // The anchor in each frame's own coordinates: the middle of the
            // edge opposite, or the corner opposite.
            const auto anchor = [&](const wxRect& r) {
                const int x = (handle.edges & kEdgeLeft) ? r.GetRight() + 1
                    : (handle.edges & kEdgeRight)        ? r.x
                                                         : r.x + r.width / 2;
                const int y = (handle.edges & kEdgeTop) ? r.GetBottom() + 1
                    : (handle.edges & kEdgeBottom)      ? r.y
                                                        : r.y + r.height / 2;
                return wxPoint(x, y);
            };
            EXPECT_TRUE(Near(Turned(press, angle, anchor(press)), Turned(*frame, angle, anchor(*frame))))
                << "angle " << angle << ", edges " << handle.edges << ": " << Text(frame);
            EXPECT_EQ(press.width + ((handle.edges & (kEdgeLeft | kEdgeRight)) ? std::abs(handle.delta.x) : 0),
                      frame->width)
                << "angle " << angle << ", edges " << handle.edges;
        }
    }
}

struct MoveCase {
    const char* name;
    wxRect bounds;
    wxPoint delta;
    std::vector<GuideAt> guides;
    bool guidesOn;
    bool grid;
    wxRect expected;
};

// One box of 200 x 100 at (100, 100) moves; its centre is the centres'
// bounds, its corner the grid's anchor.
const MoveCase kMoveCases[] = {
    {"free", {100, 100, 200, 100}, {50, 20}, {}, true, false, {150, 120, 200, 100}},
    // The centre stays on the page; the box may stick out.
    {"past the left edge", {100, 100, 200, 100}, {-300, 0}, {}, true, false, {-100, 100, 200, 100}},
    {"past the far corner", {100, 100, 200, 100}, {2000, 2000}, {}, true, false, {1900, 1450, 200, 100}},
    // Guides catch the left and top edges, x first.
    {"left edge on a guide", {100, 100, 200, 100}, {180, 0}, {{true, 300, 3 * kMm}}, true, false, {300, 100, 200, 100}},
    {"both edges on guides", {100, 100, 200, 100}, {180, 85}, {{true, 300, 3 * kMm}, {false, 200, 3 * kMm}}, true, false, {300, 200, 200, 100}},
    {"the first guide wins", {100, 100, 200, 100}, {180, 0}, {{true, 305, 3 * kMm}, {true, 285, 3 * kMm}}, true, false, {305, 100, 200, 100}},
    {"guides off", {100, 100, 200, 100}, {180, 0}, {{true, 300, 3 * kMm}}, false, false, {280, 100, 200, 100}},
    // The grid catches the box's corner when no guide did.
    {"grid", {100, 100, 200, 100}, {30, 10}, {}, true, true, {100, 100, 200, 100}},
    {"grid", {100, 100, 200, 100}, {60, 40}, {}, true, true, {200, 100, 200, 100}},
    {"guide before grid", {100, 100, 200, 100}, {180, 0}, {{true, 300, 3 * kMm}}, true, true, {300, 100, 200, 100}},
};

class MoveRuleTest : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveRuleTest, GivesTheBoundsTheRulesWant)
{
    const MoveCase& c = GetParam();
    GuidelineDecorator guides(nullptr);
    AddGuides(guides, c.guides);
    const MoveRequest request{c.bounds, wxRect(GetRectCentre(c.bounds), wxSize(0, 0)), c.bounds.GetPosition(),
                              kPage};
    DragSnapping snapping;
    snapping.guides = &guides;
    snapping.guidesOn = c.guidesOn;
    if (c.grid)
        snapping.grid = Grid100;
    EXPECT_EQ(Text(c.expected), Text(MoveBoxes(request, c.delta, snapping))) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveRuleTest, testing::ValuesIn(kMoveCases));

// A group is kept by the bounds of its centres, not of its frames.
TEST(MoveRuleGroupTest, TheOutermostCentreStopsTheGroup)
{
    // Two boxes: (100, 100, 200, 100) and (1500, 100, 400, 100).
    const MoveRequest request{{100, 100, 1800, 100}, {200, 150, 1500, 0}, {100, 100}, kPage};
    const wxRect moved = MoveBoxes(request, {500, 0}, DragSnapping());
    EXPECT_EQ(Text(wxRect(400, 100, 1800, 100)), Text(moved)); // the second centre on the page edge
}

// What the guides a press collects catch, as a dragged edge comes near.
struct CatchCase {
    const char* name;
    // Where the dragged value would go without guides, and where it ends.
    int wanted;
    int caught;
};

int SnappedX(GuidelineDecorator& guides, int x)
{
    guides.SnapX(x);
    return x;
}

TEST(CollectedGuideTest, TheMarginLinesCatchABoxEdgeAroundThePageEdge)
{
    // A page of 2000 units with 3 mm margins; catch distance 3 mm.
    const Margins margins(3 * kMm, 3 * kMm, 3 * kMm, 3 * kMm);
    const int distance = 3 * kMm;
    GuidelineDecorator move(nullptr);
    AddMoveMarginGuides(move, kPage, margins, wxRect(0, 0, 400, 300), distance);
    GuidelineDecorator resize(nullptr);
    AddResizeMarginGuides(resize, kPage, margins, kEdgeRight, distance);

    const CatchCase kMoves[] = {
        // The left edge moved 2 mm into the page jumps out to the margin
        // line 3 mm outside; 4 mm in it stays.
        {"2 mm inside the left edge", 2 * kMm, -3 * kMm},
        {"4 mm inside the left edge", 4 * kMm, 4 * kMm},
        {"8 mm outside the left edge", -8 * kMm, -3 * kMm},
        {"10 mm outside the left edge", -10 * kMm, -10 * kMm},
        // The right margin line is offered for the box's left edge.
        {"right edge 2 mm inside", 2000 - 400 - 2 * kMm, 2000 + 3 * kMm - 400},
    };
    for (const CatchCase& c : kMoves)
        EXPECT_EQ(c.caught, SnappedX(move, c.wanted)) << c.name;

    const CatchCase kResizes[] = {
        {"right edge 2 mm inside", 2000 - 2 * kMm, 2000 + 3 * kMm},
        {"right edge 7 mm outside", 2000 + 7 * kMm, 2000 + 3 * kMm},
        {"right edge 10 mm outside", 2000 + 10 * kMm, 2000 + 10 * kMm},
    };
    for (const CatchCase& c : kResizes)
        EXPECT_EQ(c.caught, SnappedX(resize, c.wanted)) << c.name;
    // A resize by the right edge has no line for the left one.
    EXPECT_EQ(-1 * kMm, SnappedX(resize, -1 * kMm));
}

TEST(CollectedGuideTest, OtherBoxesOfferTheirEdgesAndCentres)
{
    const SnapDistances snap{3 * kMm, 1 * kMm};
    const wxRect other(1000, 500, 300, 200);
    const wxRect moving(0, 0, 200, 100); // the selection's size
    const std::vector<SnapBox> framed = {{other, true, nullptr}};
    const std::vector<SnapBox> unframed = {{other, false, nullptr}};

    GuidelineDecorator withFrame(nullptr);
    AddMoveBoxGuides(withFrame, framed, moving, wxPoint(0, 0), snap);
    GuidelineDecorator withoutFrame(nullptr);
    AddMoveBoxGuides(withoutFrame, unframed, moving, wxPoint(0, 0), snap);

    const CatchCase kFramed[] = {
        // The same left edge.
        {"left on left", 1000 + 2 * kMm, 1000},
        // From the left: the right edge 1 mm across the other's left edge.
        {"right across left", 1000 - 200 + 5, 1000 + kMm - 200},
        // The centres in line.
        {"centre on centre", 1150 - 100 - 15, 1150 - 100},
        // From the right: the left edge 1 mm inside the other's right edge.
        {"left across right", 1300 - 5, 1300 - kMm},
    };
    for (const CatchCase& c : kFramed)
        EXPECT_EQ(c.caught, SnappedX(withFrame, c.wanted)) << c.name;
    // A box without border or background offers only its centre lines.
    EXPECT_EQ(1000, SnappedX(withoutFrame, 1000));
    EXPECT_EQ(1150 - 100, SnappedX(withoutFrame, 1150 - 100 - 15));

    // A resize by the right edge: the other's edges, no centres.
    GuidelineDecorator resize(nullptr);
    AddResizeBoxGuides(resize, framed, kEdgeRight, wxPoint(0, 0), snap);
    EXPECT_EQ(1300, SnappedX(resize, 1300 - 2 * kMm));
    EXPECT_EQ(1000 + kMm, SnappedX(resize, 1000 - kMm));
    EXPECT_EQ(1150 + 20, SnappedX(resize, 1150 + 20));
    GuidelineDecorator unframedResize(nullptr);
    AddResizeBoxGuides(unframedResize, unframed, kEdgeRight, wxPoint(0, 0), snap);
    EXPECT_EQ(1300 - 2 * kMm, SnappedX(unframedResize, 1300 - 2 * kMm));
}

} // namespace
