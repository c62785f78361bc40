/*
 * Checks how areas, elements and decorators work together as nodes under a book root. An area is
 * placed first, which fixes its scale and drawn rectangle, and rendering and hit tests then use
 * that geometry. Decorators form a chain that passes such calls inwards to the area and answers
 * neutrally where the chain ends without one. A visitor and a process-wide node count show which
 * nodes an area really has, its background element among them.
 */
#include "model/BookNodeVisitor.h"
#include "model/DecoratorStack.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/PrintableArea.h"
#include "model/SimpleDecorator.h"
#include "tests/model/ModelTestHelpers.h"
#include "tests/support/RecordingRenderContext.h"
#include "tests/support/TestArea.h"
#include "tests/support/TestBookRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(PrintableAreaTest, PlacingAgainAtTheSameExtentOnlyMoves)
{
    TestBookRoot root;
    TestArea area(&root);
    // The scale is the smaller of 500 / 1000 and 500 / 800, so 0.5. The drawn height is 800 x 0.5
    // = 400, and the 100 pixels left over are split, which puts the top at 50.
    area.Place(wxRect(0, 0, 500, 500));
    const double scale = area.GetScale();
    const wxRect first = area.GetDrawnRect();
    EXPECT_DOUBLE_EQ(scale, 0.5);
    EXPECT_EQ(first, wxRect(0, 50, 500, 400));

    // The extent is unchanged, so scale and size stay and the offset of 50 moves along: 200 + 50 =
    // 250.
    area.Place(wxRect(100, 200, 500, 500));
    EXPECT_DOUBLE_EQ(area.GetScale(), scale);
    EXPECT_EQ(area.GetDrawnRect(), wxRect(100, 250, 500, 400));
}

// A width of 0 allows no scale to be derived by division. The area gets scale 0 and an empty
// rectangle at the middle of 300 x 200.
TEST(PrintableAreaTest, ZeroSizedAreaGetsScaleZeroCentred)
{
    TestBookRoot root;
    TestArea area(&root, wxSize(0, 800));
    area.Place(wxRect(0, 0, 300, 200));
    EXPECT_DOUBLE_EQ(area.GetScale(), 0.0);
    EXPECT_EQ(area.GetDrawnRect(), wxRect(150, 100, 0, 0));
}

TEST(PrintableAreaTest, CompleteWithAColourOtherThanWhite)
{
    struct Case {
        wxColour colour;
        bool complete;
    };
    const Case kCases[] = {
        {wxColour(255, 255, 255), false},
        {wxColour(254, 255, 255), true},
        {wxColour(0, 0, 0), true},
        {wxColour(255, 255, 255, 0), true}, // not opaque white
    };
    for (const Case& c : kCases) {
        // Root and area are built anew for each case, so a colour set by an earlier case cannot
        // make the area complete.
        TestBookRoot root;
        TestArea area(&root);
        EXPECT_FALSE(area.IsComplete());
        area.SetBackgroundColour(c.colour);
        EXPECT_EQ(area.IsComplete(), c.complete) << c.colour.GetAsString().utf8_str();
    }
}

// The two setters are not symmetrical: a picture leaves the colour alone, while a colour, even
// white, throws the picture out. Whoever wants both has to set the colour first.
TEST(PrintableAreaTest, ColourRemovesThePictureAndPictureKeepsTheColour)
{
    TestBookRoot root;
    TestArea area(&root);
    area.SetBackgroundColour(wxColour(10, 20, 30));
    RefPtr<RotatedImageProxy> picture = MakePicture(104, 84);
    ASSERT_TRUE(area.SetBackgroundImage(picture.get()));
    // A copy, not the caller's proxy.
    ASSERT_NE(area.GetBackgroundElement()->GetReference().GetSource(), nullptr);
    EXPECT_NE(area.GetBackgroundElement()->GetReference().GetSource(), picture.get());
    EXPECT_EQ(area.GetBackgroundColour(), wxColour(10, 20, 30));
    EXPECT_TRUE(area.IsComplete());

    // The colour is drawn beneath the picture.
    RecordingRenderContext context;
    area.Place(wxRect(0, 0, 1000, 800));
    area.Render(context, RenderPass::kPreview);
    std::vector<std::string> drawn;
    // Other recorded calls, such as the brush, are left out, since only the order of rectangle and
    // picture matters here.
    for (const auto& call : context.Calls()) {
        if (call.name == "DrawRectangle" || call.name == "DrawImageProxy")
            drawn.push_back(call.name);
    }
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], "DrawRectangle");
    EXPECT_EQ(drawn[1], "DrawImageProxy");
    EXPECT_EQ(context.CallsNamed("SetBrush")[0].colour, wxColour(10, 20, 30));

    // White removes the picture and does not count as a background itself, so nothing is left to
    // make the area complete.
    area.SetBackgroundColour(wxColour(255, 255, 255));
    EXPECT_TRUE(area.GetBackgroundElement()->IsEmpty());
    EXPECT_FALSE(area.IsComplete());
}

TEST(PrintableAreaTest, BackgroundElementCoversTheOuterSize)
{
    TestBookRoot root;
    TestArea area(&root, wxSize(1000, 800), Margins(20, 10, 30, 40));
    // The margins add to both sides: 1000 + 20 + 30 = 1050 and 800 + 10 + 40 = 850.
    EXPECT_EQ(area.GetOuterSize(), wxSize(1050, 850));
    EXPECT_EQ(area.GetBackgroundElement()->GetSize(), wxSize(1050, 850));
    EXPECT_TRUE(area.GetBackgroundElement()->IsBackground());
    EXPECT_EQ(area.GetBackgroundElement()->GetRoot(), &root);
}

TEST(PrintableAreaTest, BackgroundReferenceIsCutToTheTrimRegion)
{
    TestBookRoot root;
    // Outer 1040 x 840 layout pixels.
    TestArea area(&root);
    RefPtr<RotatedImageProxy> picture = MakePicture(2080, 1680);
    area.SetBackgroundImage(picture.get());

    // The area hands out the same object on each call and rewrites its contents when needed, so a
    // reference held by a caller sees a later cut too.
    ImageReference& first = area.GetBackgroundReference();
    EXPECT_EQ(&first, &area.GetBackgroundReference());
    // The element shows the whole picture (crop width 0): two source pixels
    // per layout pixel, so the 20-pixel bleed is 40 source pixels.
    EXPECT_EQ(first.GetCropOrigin(), wxPoint(40, 40));
    EXPECT_EQ(first.GetCropWidth(), 2000);
    EXPECT_EQ(first.GetSource(), area.GetBackgroundElement()->GetReference().GetSource());

    // An edit of the element's crop alone installs no new source: the cut
    // is kept.
    area.GetBackgroundElement()->GetReference().SetCropOrigin(wxPoint(100, 0));
    EXPECT_EQ(area.GetBackgroundReference().GetCropOrigin(), wxPoint(40, 40));

    // CopyFrom installs a new source: the cut is computed anew from the
    // element's crop (origin 52, 26; width 520 for 1040 layout pixels).
    ImageElement other(&root, 0, 0, 1040, 840);
    other.GetReference().SetSource(MakePicture(2080, 1680));
    other.GetReference().SetCropOrigin(wxPoint(52, 26));
    other.GetReference().SetCropWidth(520);
    ASSERT_TRUE(area.GetBackgroundElement()->CopyFrom(other, false));
    ImageReference& again = area.GetBackgroundReference();
    EXPECT_EQ(&again, &first);
    // 520 source pixels over 1040 layout pixels make 0.5 each, so the bleed of 20 is 10 source
    // pixels and the trim width of 1000 is 500.
    EXPECT_EQ(again.GetCropOrigin(), wxPoint(52 + 10, 26 + 10));
    EXPECT_EQ(again.GetCropWidth(), 500);

    // Removing the picture through the colour empties the cut reference as well; it does not keep
    // the old source.
    area.SetBackgroundColour(wxColour(1, 2, 3));
    EXPECT_EQ(area.GetBackgroundReference().GetSource(), nullptr);
}

// Logs which visit method received which node. The nodes are kept as untyped pointers so that one
// list holds both element types; comparing them with Element pointers needs the base and the
// derived object to share one address.
class RecordingVisitor : public BookNodeVisitor {
public:
    void VisitBackground(ImageElement* e) override { log.push_back({"background", e}); }
    void VisitImage(ImageElement* e) override { log.push_back({"image", e}); }
    void VisitGraphics(GraphicsElement* e) override { log.push_back({"graphics", e}); }
    std::vector<std::pair<std::string, void*>> log;
};

TEST(PrintableAreaTest, AcceptHandsTheBackgroundToVisitBackgroundOnly)
{
    TestBookRoot root;
    TestArea area(&root);
    Element* image = area.AddElement(std::make_unique<ImageElement>(&root, 0, 0, 10, 10));
    Element* graphic = area.AddElement(std::make_unique<GraphicsElement>(&root, 0, 0, 10, 10));
    RecordingVisitor visitor;
    // The elements come in the order they were added and the background comes last.
    area.Accept(visitor);
    const std::vector<std::pair<std::string, void*>> expected = {
        {"image", image},
        {"graphics", graphic},
        {"background", area.GetBackgroundElement()},
    };
    EXPECT_EQ(visitor.log, expected);

    // The plain area visits nothing but its background.
    RecordingVisitor plain;
    // The qualified call bypasses the virtual dispatch and runs the base version, which does not
    // know the elements.
    area.PrintableArea::Accept(plain);
    ASSERT_EQ(plain.log.size(), 1u);
    EXPECT_EQ(plain.log[0].first, "background");
}

TEST(VisibleBookNodeTest, HitTestAndRoot)
{
    TestBookRoot root;
    TestArea area(&root, wxSize(100, 50), Margins());
    area.Place(wxRect(10, 20, 100, 50));
    struct Case {
        wxPoint point;
        bool hit;
    };
    // The rectangle is half open: x runs from 10 to 109 and y from 20 to 69, as 10 + 100 and 20 +
    // 50 already lie outside.
    const Case kCases[] = {
        {{10, 20}, true},   // left and top edges inside
        {{109, 69}, true},
        {{110, 40}, false}, // right edge outside
        {{50, 70}, false},  // bottom edge outside
        {{9, 40}, false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(area.HitTest(c.point) != nullptr, c.hit) << c.point.x << "," << c.point.y;
    EXPECT_EQ(area.GetRoot(), &root);
    TestArea orphan(nullptr);
    EXPECT_EQ(orphan.GetRoot(), nullptr);
}

// A decorator that logs its rendering before the inner area's.
class LoggingDecorator : public SimpleDecorator {
public:
    LoggingDecorator(const char* name, std::vector<std::string>* log, int* alive)
        : SimpleDecorator(nullptr), name_(name), log_(log), alive_(alive)
    {
        ++*alive_;
    }
    ~LoggingDecorator() override { --*alive_; }
    bool Render(RenderContext& context, RenderPass pass) override
    {
        log_->push_back(name_);
        return SimpleDecorator::Render(context, pass);
    }

private:
    const char* name_;
    std::vector<std::string>* log_;
    int* alive_;
};

TEST(DecoratorStackTest, FirstPushedStaysOutermost)
{
    TestBookRoot root;
    TestArea target(&root);
    TestArea other(&root);
    std::vector<std::string> log;
    int alive = 0;
    {
        DecoratorStack stack;
        stack.SetTarget(&target); // nothing on an empty stack
        // The stack takes ownership; the returned pointer only serves to look at the chain.
        SimpleDecorator* a = stack.Push(std::make_unique<LoggingDecorator>("A", &log, &alive));
        SimpleDecorator* b = stack.Push(std::make_unique<LoggingDecorator>("B", &log, &alive));
        stack.SetTarget(&target);
        EXPECT_EQ(stack.GetOutermost(), a);
        EXPECT_EQ(stack.GetInnermost(), b);
        EXPECT_EQ(a->GetInner(), b);
        EXPECT_EQ(b->GetInner(), &target);

        RecordingRenderContext context;
        // Placing and rendering start at the outermost decorator and reach the target once each.
        // The scale of 0.5 is the target's 500 / 1000.
        a->Place(wxRect(0, 0, 500, 500));
        EXPECT_TRUE(a->Render(context, RenderPass::kEditor));
        EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(target.renderCalls, 1);
        EXPECT_EQ(target.placeCalls, 1);
        // Each level takes the geometry of what it decorates.
        EXPECT_EQ(a->GetDrawnRect(), target.GetDrawnRect());
        EXPECT_DOUBLE_EQ(a->GetScale(), 0.5);

        // Only the innermost link changes; the decorators and the links between them stay.
        stack.SetTarget(&other);
        EXPECT_EQ(b->GetInner(), &other);
        EXPECT_EQ(a->GetInner(), b);
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
    // The target outlives the stack.
    EXPECT_EQ(target.GetSize(), wxSize(1000, 800));
}

TEST(DecoratorStackTest, ThirdPushGoesNextToTheArea)
{
    // The counter is declared ahead of the stack because the decorators still lower it when the
    // stack is destroyed.
    std::vector<std::string> log;
    int alive = 0;
    DecoratorStack stack;
    TestBookRoot root;
    TestArea target(&root);
    SimpleDecorator* a = stack.Push(std::make_unique<LoggingDecorator>("A", &log, &alive));
    SimpleDecorator* b = stack.Push(std::make_unique<LoggingDecorator>("B", &log, &alive));
    stack.SetTarget(&target);
    // This push comes after the target was set, so the new decorator has to be linked in between:
    // B now points to C, and C takes over the target.
    SimpleDecorator* c = stack.Push(std::make_unique<LoggingDecorator>("C", &log, &alive));
    EXPECT_EQ(a->GetInner(), b);
    EXPECT_EQ(b->GetInner(), c);
    EXPECT_EQ(c->GetInner(), &target);
    EXPECT_EQ(stack.GetInnermost(), c);
}

TEST(DecoratorTest, ForwardingThroughTwoLevelsAndNeutralAnswersAlone)
{
    TestBookRoot root;
    TestArea area(&root, wxSize(300, 200), Margins(1, 2, 3, 4));
    // The mask, like the uneven margins, differs from the neutral answer, so a level that failed
    // to forward would be noticed.
    area.rangeMask = 8;
    SimpleDecorator outer(&root);
    SimpleDecorator inner(&root);
    outer.SetInner(&inner);
    inner.SetInner(&area);

    EXPECT_EQ(outer.GetContainer(), TestArea::FakeContainer());
    EXPECT_EQ(outer.GetContainerOffset(), wxPoint(3, 4));
    EXPECT_EQ(outer.GetContainerExtent(), wxSize(300, 200));
    EXPECT_EQ(outer.GetRangeMask(), 8);
    EXPECT_EQ(outer.GetSize(), wxSize(300, 200));
    EXPECT_EQ(outer.GetMargins(), Margins(1, 2, 3, 4));
    area.complete = true;
    area.SetBackgroundColour(wxColour(0, 0, 0));
    EXPECT_TRUE(outer.IsComplete());
    // The black background stays set, so only the flag changes the answer, and it does so through
    // both levels.
    area.complete = false;
    EXPECT_FALSE(outer.IsComplete());

    // Without an inner area the queries return null, zero or false, and drawing reports that
    // nothing was done instead of failing.
    SimpleDecorator alone(&root);
    RecordingRenderContext context;
    EXPECT_EQ(alone.GetContainer(), nullptr);
    EXPECT_EQ(alone.GetContainerOffset(), wxPoint(0, 0));
    EXPECT_EQ(alone.GetContainerExtent(), wxSize(0, 0));
    EXPECT_EQ(alone.GetRangeMask(), 0);
    EXPECT_FALSE(alone.IsComplete());
    EXPECT_EQ(alone.GetSize(), wxSize(0, 0));
    EXPECT_EQ(alone.GetMargins(), Margins());
    EXPECT_FALSE(alone.Render(context, RenderPass::kEditor));
    EXPECT_FALSE(alone.DrawContent(context, wxRect(0, 0, 1, 1), RenderPass::kEditor));
    EXPECT_FALSE(alone.DrawBackground(context, wxRect(0, 0, 1, 1), RenderPass::kEditor));
    // With nothing to take geometry from, placing leaves the drawn rectangle empty.
    alone.Place(wxRect(5, 5, 50, 50));
    EXPECT_EQ(alone.GetDrawnRect(), wxRect(0, 0, 0, 0));
    EXPECT_TRUE(context.Calls().empty());

    // A decorator is found by the toolkit's class test as a decorator.
    EXPECT_TRUE(outer.IsKindOf(wxCLASSINFO(RenderableDecorator)));
    EXPECT_TRUE(outer.IsKindOf(wxCLASSINFO(PrintableArea)));
    EXPECT_TRUE(outer.IsKindOf(wxCLASSINFO(VisibleBookNode)));
}

TEST(BookNodeTest, LiveNodeCountReturnsToItsStart)
{
    // The count covers the whole process, so the test compares differences and not absolute
    // numbers.
    const int before = BookNode::GetInstanceCount();
    {
        TestBookRoot root;
        TestArea area(&root);
        area.AddElement(std::make_unique<ImageElement>(&root, 0, 0, 10, 10));
        area.AddElement(std::make_unique<GraphicsElement>(&root, 0, 0, 10, 10));
        std::unique_ptr<Element> clone = area.GetElements()[0]->Clone(nullptr);
        DecoratorStack stack;
        stack.Push(std::make_unique<SimpleDecorator>(&root));
        stack.SetTarget(&area);
        // root, area with its background, two elements, a clone, a decorator
        // with its background.
        EXPECT_EQ(BookNode::GetInstanceCount() - before, 8);
    }
    EXPECT_EQ(BookNode::GetInstanceCount(), before);
}

} // namespace
