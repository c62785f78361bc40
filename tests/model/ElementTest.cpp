/*
 * Checks what elements share whatever their kind: size, border and angle setters, the fit into a
 * container, hit testing, the empty outline, the warning band, cloning and copying. Most tests use
 * FakeElement, whose stubs leave only the base class at work. Tests that depend on drawn
 * coordinates add the element to a TestArea and call Place first, since drawn rectangle, scale and
 * hits follow from that fit. Drawing goes into a RecordingRenderContext, so calls and their
 * arguments are compared rather than pixels. The clone and copy tests use real image and graphics
 * elements, because the fake neither clones nor copies.
 */
#include "model/Element.h"

#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "resources/Frame.h"
#include "tests/support/RecordingRenderContext.h"
#include "tests/support/TestArea.h"
#include "tests/support/TestBookRoot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// An element whose emptiness and quality a test sets.
class FakeElement : public Element {
public:
    FakeElement(BookRoot* root, int x, int y, int w, int h) : Element(root, x, y, w, h) {}

    void Accept(BookNodeVisitor&) override {}
    bool IsComplete() override { return true; }
    // Counts the notifications, so a test can tell a setter that changed something from one that
    // did not.
    void OnSizeChanged() override { ++sizeChanges; }
    // The band test looks for exactly this text in the recorded DrawText call.
    wxString GetWarningText() override { return "Warnung"; }
    bool IsEmpty() override { return empty; }
    std::unique_ptr<Element> Clone(const Frame*) override { return nullptr; }
    bool CopyFrom(Element&, bool) override { return false; }
    bool CheckQuality() override { return quality; }
    wxSize GetFittingSize() override { return wxSize(0, 0); }

    // Public and plain, so tests can set or read them on an element that already belongs to an
    // area.
    int sizeChanges = 0;
    bool empty = false;
    bool quality = true;
};

TEST(ElementTest, SettersAndTheirNotifications)
{
    TestBookRoot root;
    FakeElement e(&root, 1, 2, 100, 50);
    // Setting the size the element already has must not notify; one pixel more in one direction
    // must.
    e.SetSize(wxSize(100, 50));
    EXPECT_EQ(e.sizeChanges, 0);
    e.SetSize(wxSize(101, 50));
    EXPECT_EQ(e.sizeChanges, 1);
    // A new element has border width 0, so this is no change. A real change of the border counts
    // as a size change, because it alters the inner size.
    e.SetBorderWidth(0);
    EXPECT_EQ(e.sizeChanges, 1);
    e.SetBorderWidth(5);
    EXPECT_EQ(e.sizeChanges, 2);

    e.SetBorderColour(wxColour(10, 20, 30));
    // An invalid colour is ignored and the earlier one stays.
    e.SetBorderColour(wxColour());
    EXPECT_EQ(e.GetBorderColour(), wxColour(10, 20, 30));

    struct AngleCase {
        int set;
        int got;
    };
    // Angles are brought into 0 to 359. In C++ -90 % 360 is -90, so negative values need 360
    // added, giving 270; -720 leaves 0 and must not end up as 360. The largest int gives 127, and
    // adding 360 to it before the reduction would overflow.
    const AngleCase kAngles[] = {{370, 10}, {-90, 270}, {0, 0}, {359, 359}, {360, 0},
                                 {-720, 0}, {-1, 359}, {INT32_MAX, INT32_MAX % 360}};
    for (const AngleCase& c : kAngles) {
        e.SetAngle(c.set);
        EXPECT_EQ(e.GetAngle(), c.got) << c.set;
    }
}

TEST(ElementTest, InnerSizeIsClampedAtZero)
{
    TestBookRoot root;
    FakeElement e(&root, 0, 0, 100, 50);
    e.SetBorderWidth(10);
    EXPECT_EQ(e.GetInnerSize(), wxSize(80, 30));
    // The border counts on both sides: 100 - 2 * 30 = 40, while 50 - 60 = -10 becomes 0.
    e.SetBorderWidth(30);
    EXPECT_EQ(e.GetInnerSize(), wxSize(40, 0));
    // Only the result is clamped, not the inputs: -5 - 2 * -3 = 1 in both directions.
    e.SetSize(wxSize(-5, -5));
    e.SetBorderWidth(-3);
    EXPECT_EQ(e.GetInnerSize(), wxSize(1, 1));
}

TEST(ElementTest, TransformedBoundsOfATurnedBox)
{
    TestBookRoot root;
    FakeElement e(&root, 100, 100, 200, 100);
    EXPECT_EQ(e.GetTransformedBounds(), wxRect(100, 100, 200, 100));
    e.SetAngle(90);
    // Turned about its centre (200, 150): 100 wide, 200 high.
    EXPECT_EQ(e.GetTransformedBounds(), wxRect(150, 50, 100, 200));
    e.SetAngle(45);
    const wxRect r = e.GetTransformedBounds();
    // Half-diagonal extents: (200 + 100) / sqrt(2) = 212.1 both ways.
    EXPECT_NEAR(r.width, 212, 1);
    EXPECT_NEAR(r.height, 212, 1);
    EXPECT_NEAR(r.x + r.width / 2, 200, 1);
    EXPECT_NEAR(r.y + r.height / 2, 150, 1);
}

TEST(ElementTest, PlaceScalesIntoTheContainersFit)
{
    TestBookRoot root;
    TestArea area(&root); // 1000 x 800
    Element* e = area.AddElement(std::make_unique<FakeElement>(&root, 100, 200, 300, 101));
    // The scale is the smaller of 500 / 1000 and 500 / 800. The 400 high area is centred in the
    // 500 high target, so it starts at 20 + 50 = 70, and the element at 10 + 100 * 0.5 = 60 and 70
    // + 200 * 0.5 = 170.
    area.Place(wxRect(10, 20, 500, 500));
    // The area fits at 0.5 into (10, 70, 500, 400).
    EXPECT_DOUBLE_EQ(e->GetScale(), 0.5);
    EXPECT_EQ(e->GetDrawnRect(), wxRect(60, 170, 150, 51)); // 50.5 rounds away from zero
    EXPECT_EQ(e->GetTransform().GetCentre(), wxPoint(135, 195));

    // Placed again after a size change in an unchanged target: a fresh fit.
    e->SetSize(wxSize(200, 100));
    area.Place(wxRect(10, 20, 500, 500));
    EXPECT_EQ(e->GetDrawnRect(), wxRect(60, 170, 100, 50));

    // A zero-sized container gives scale 0 without dividing by zero.
    TestArea flat(&root, wxSize(0, 0));
    Element* f = flat.AddElement(std::make_unique<FakeElement>(&root, 10, 10, 10, 10));
    flat.Place(wxRect(0, 0, 100, 100));
    EXPECT_DOUBLE_EQ(f->GetScale(), 0.0);
    EXPECT_EQ(f->GetDrawnRect().GetSize(), wxSize(0, 0));
}

TEST(ElementTest, HitTestFollowsTheRotation)
{
    TestBookRoot root;
    TestArea area(&root, wxSize(1000, 1000), Margins());
    // The target below has the area's own size, so the scale is 1 and points can be read in
    // element coordinates.
    Element* e = area.AddElement(std::make_unique<FakeElement>(&root, 400, 450, 200, 100));
    e->SetAngle(90);
    area.Place(wxRect(0, 0, 1000, 1000));
    // Drawn (400, 450, 200, 100) about (500, 500); turned it covers
    // (450, 400) .. (550, 600).
    struct Case {
        wxPoint point;
        bool hit;
    };
    // A quarter turn swaps the offsets from the centre. (410, 460) lies 90 and 40 away, which is
    // 40 along the box's width but 90 along its height, over the half height of 50: a miss. (500,
    // 410) lies 90 along the width, under the half width of 100: a hit.
    const Case kCases[] = {
        {{410, 460}, false}, // inside the unturned rectangle, outside the turned box
        {{500, 410}, true},  // inside the turned box, above the unturned rectangle
        {{500, 500}, true},
        {{700, 500}, false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(e->HitTest(c.point) != nullptr, c.hit) << c.point.x << "," << c.point.y;
}

TEST(ElementTest, OutlineOfAnEmptyBoxUpToTheOverviewPassOnly)
{
    TestBookRoot root;
    TestArea area(&root, wxSize(1000, 1000), Margins());
    // AddElement returns the base type; the cast back gives access to the fake's switches.
    auto* e = static_cast<FakeElement*>(
        area.AddElement(std::make_unique<FakeElement>(&root, 10, 20, 30, 40)));
    e->empty = true;
    area.Place(wxRect(0, 0, 1000, 1000));
    for (RenderPass pass : kRenderPasses) {
        RecordingRenderContext context;
        // Render reports true even in the passes that draw nothing.
        EXPECT_TRUE(e->Render(context, pass));
        // Relies on the order of the RenderPass values: a pass added before kOverview is expected
        // to draw the outline too.
        if (pass <= RenderPass::kOverview) {
            EXPECT_EQ(context.Log(),
                      (std::vector<std::string>{"SetPen(#000000,1,120,132)", "SetBrush(none)",
                                                "DrawRectangle(10,20,30,40)"}))
                << int(pass);
            // Names the line join that the log above holds as a bare number.
            EXPECT_EQ(context.CallsNamed("SetPen")[0].numbers[1], double(wxJOIN_BEVEL));
        } else {
            EXPECT_TRUE(context.Calls().empty()) << int(pass);
        }
    }
}

TEST(ElementTest, WarningBandCornersAndTurnedText)
{
    TestBookRoot root;
    TestArea area(&root, wxSize(1000, 1000), Margins());
    auto* e = static_cast<FakeElement*>(
        area.AddElement(std::make_unique<FakeElement>(&root, 0, 0, 100, 50)));
    e->quality = false;
    area.Place(wxRect(0, 0, 1000, 1000));

    for (RenderPass pass : kRenderPasses) {
        RecordingRenderContext context;
        e->Render(context, pass);
        const auto polygons = context.CallsNamed("DrawPolygon");
        if (pass > RenderPass::kOverview) {
            EXPECT_TRUE(context.Calls().empty()) << int(pass);
            continue;
        }
        // An ASSERT, since the lines below index the first polygon.
        ASSERT_EQ(polygons.size(), 1u) << int(pass);
        // The band runs from the top left to the bottom right corner and reaches 12 along each
        // edge: 38 = 50 - 12 and 88 = 100 - 12.
        const std::vector<wxRealPoint> corners = {{0, 0},   {12, 0}, {100, 38},
                                                  {100, 50}, {88, 50}, {0, 12}};
        EXPECT_EQ(polygons[0].points, corners);
        EXPECT_EQ(context.CallsNamed("SetBrush")[0].colour, wxColour(255, 0, 0));
        EXPECT_FALSE(context.CallsNamed("SetPen")[0].colour.IsOk());
        const auto rotations = context.CallsNamed("Rotate");
        ASSERT_EQ(rotations.size(), 1u);
        // The angle comes from the box's own sides, about -0.46 radians here, and the turn is
        // about the box's centre.
        EXPECT_DOUBLE_EQ(rotations[0].numbers[0], std::atan2(-50.0, 100.0));
        EXPECT_EQ(rotations[0].points[0], wxRealPoint(50, 25));
        const auto texts = context.CallsNamed("DrawText");
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].text, "Warnung");
        // Each pushed matrix must be popped again, or whatever is drawn next would be turned as
        // well.
        EXPECT_EQ(context.CallsNamed("PushMatrix").size(), context.CallsNamed("PopMatrix").size());
        EXPECT_TRUE(context.matrixStack.empty());
    }

    e->SetHideWarning(true);
    RecordingRenderContext hidden;
    e->Render(hidden, RenderPass::kEditor);
    // With the warning hidden, a filled element without a border records no call at all.
    EXPECT_TRUE(hidden.Calls().empty());
}

TEST(ElementTest, CloneKeepsOrTakesTheGeometry)
{
    TestBookRoot root;
    ImageElement original(&root, 10, 20, 300, 200);
    original.SetAngle(30);
    original.SetBorderWidth(7);
    original.SetBorderColour(wxColour(1, 2, 3));
    original.SetOpacity(60);
    original.SetHideWarning(true);

    std::unique_ptr<Element> same = original.Clone(nullptr);
    ASSERT_TRUE(same);
    EXPECT_TRUE(same->IsKindOf(wxCLASSINFO(ImageElement)));
    EXPECT_EQ(same->GetAngle(), 30);
    EXPECT_EQ(same->GetRect(), wxRect(10, 20, 300, 200));
    EXPECT_EQ(same->GetBorderWidth(), 7);
    EXPECT_EQ(same->GetBorderColour(), wxColour(1, 2, 3));
    EXPECT_EQ(same->GetOpacity(), 60);
    // The hidden warning is not taken over: a clone shows its own warnings again.
    EXPECT_FALSE(same->GetHideWarning());
    // The clone belongs to no container until it is added to one, but it already knows the book
    // root.
    EXPECT_EQ(same->GetContainer(), nullptr);
    EXPECT_EQ(same->GetRoot(), &root);

    Frame frame;
    frame.type = Frame::kImage;
    frame.positionX = 5;
    frame.positionY = 6;
    frame.width = 70;
    frame.height = 80;
    // The cast makes this 4294967206. Reduced as an unsigned number it would give 166, so the
    // clone must read it as signed to reach 270.
    frame.angle = uint32_t(-90); // as the layout reader gives "-90"
    // The frame replaces position, size and angle; border and opacity still come from the
    // original.
    std::unique_ptr<Element> moved = original.Clone(&frame);
    EXPECT_EQ(moved->GetRect(), wxRect(5, 6, 70, 80));
    EXPECT_EQ(moved->GetAngle(), 270);
    EXPECT_EQ(moved->GetBorderWidth(), 7);
    EXPECT_EQ(moved->GetOpacity(), 60);
}

TEST(ElementTest, CopyFromAcrossKindsChangesNothing)
{
    TestBookRoot root;
    ImageElement image(&root, 1, 2, 3, 4);
    GraphicsElement graphic(&root, 10, 20, 30, 40);
    // Values unlike the image's defaults, so that even a partly done copy would show below.
    graphic.SetAngle(45);
    graphic.SetOpacity(5);
    EXPECT_FALSE(image.CopyFrom(graphic, true));
    EXPECT_FALSE(graphic.CopyFrom(image, true));
    EXPECT_EQ(image.GetRect(), wxRect(1, 2, 3, 4));
    EXPECT_EQ(image.GetAngle(), 0);
    EXPECT_EQ(image.GetOpacity(), 100);
    EXPECT_EQ(graphic.GetRect(), wxRect(10, 20, 30, 40));
    EXPECT_EQ(graphic.GetAngle(), 45);
}

} // namespace
