/*
 * Checks when a picture box accepts the resolution of its picture, what a copy takes over, and
 * which calls reach the drawing context in the different render passes. The resolution and copy
 * tests use boxes that stand alone. The drawing tests hand the box to a TestArea, place the area
 * so that the scale is known, render into a RecordingRenderContext and compare the recorded calls,
 * so expected rectangles are layout values times that scale. The placeholder picture is static
 * state of ImageElement, and its test leaves a changed one behind for later tests in the process.
 */
#include "model/ImageElement.h"

#include "model/GraphicsElement.h"
#include "render/FileImageProxy.h"
#include "tests/model/ModelTestHelpers.h"
#include "tests/support/RecordingRenderContext.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/TestArea.h"
#include "tests/support/TestBookRoot.h"

#include <gtest/gtest.h>

namespace {

// A frame of width x height showing a whole picture of crop size.
std::unique_ptr<ImageElement> FrameWithPicture(BookRoot* root, wxSize frame, wxSize picture,
                                               int border = 0)
{
    auto e = std::make_unique<ImageElement>(root, 0, 0, frame.x, frame.y);
    // No crop is set, so the crop width stays 0, which stands for the whole picture.
    e->GetReference().SetSource(MakePicture(picture.x, picture.y));
    e->SetBorderWidth(border);
    return e;
}

// A picture passes when the frame, less its border on both sides, is strictly below four times the
// picture in both directions. With border 10 the frame of 2000 leaves 2000 - 20 = 1980, below 500
// x 4 = 2000, so the border alone turns the first case into a pass.
TEST(ImageElementTest, ResolutionRule)
{
    struct Case {
        wxSize frame;
        wxSize picture;
        int border;
        bool passes;
    };
    const Case kCases[] = {
        {{2000, 1500}, {500, 375}, 0, false}, // 2000 is not less than 500 x 4
        {{2000, 1500}, {501, 376}, 0, true},
        {{2000, 1500}, {500, 375}, 10, true}, // inner 1980 x 1480
        {{1999, 1499}, {500, 375}, 0, true},
        {{2000, 1499}, {500, 375}, 0, false}, // one direction is enough to fail
    };
    TestBookRoot root(4);
    for (const Case& c : kCases) {
        auto e = FrameWithPicture(&root, c.frame, c.picture, c.border);
        EXPECT_EQ(e->CheckQuality(), c.passes)
            << c.frame.x << "x" << c.frame.y << " " << c.picture.x << "x" << c.picture.y;
    }
    // Without a picture there is nothing to measure, so the box passes with the same frame that
    // fails above.
    ImageElement empty(&root, 0, 0, 2000, 1500);
    EXPECT_TRUE(empty.CheckQuality());
}

TEST(ImageElementTest, ScalingWithABorderOverHalfTheSidePassesThatDirection)
{
    TestBookRoot root(4);
    ImageElement e(&root, 0, 0, 2000, 5000);
    // Only the width fails here: 2000 is not below 1 x 4, while 5000 is below 1300 x 4 = 5200.
    EXPECT_FALSE(e.IsScalingAcceptable(wxSize(1, 1300), 0));
    // Inner width 0 passes; inner height 2998 < 1300 x 4.
    EXPECT_TRUE(e.IsScalingAcceptable(wxSize(1, 1300), 1001));
}

TEST(ImageElementTest, FittingSize)
{
    TestBookRoot root(4);
    auto e = FrameWithPicture(&root, {2000, 1500}, {500, 375}, 10);
    // A frame of 500 x 4 = 2000 would be refused, as the limit itself does not pass, so the result
    // is 4 lower: 1996, and 1496 from 375 x 4. The border of 10 is then added on both sides, which
    // gives 2016 x 1516.
    const wxSize fitting = e->GetFittingSize();
    // Its inner size 1996 x 1496 lies below 2000 x 1500.
    EXPECT_EQ(fitting, wxSize(2016, 1516));
    EXPECT_EQ(FrameWithPicture(&root, {2000, 1500}, {500, 375}, 0)->GetFittingSize(),
              wxSize(1996, 1496));
}

TEST(ImageElementTest, UnreadablePictureIsNoQualityProblem)
{
    // A file that cannot be decoded reports no size, so the crop is empty:
    // the box passes and keeps its size instead of a negative fitting size.
    ScopedTempDir dir;
    // The file exists under a picture's name, so it is the decoding that fails and not the
    // opening.
    const wxString path = wxString::FromUTF8(dir.Write("broken.jpg", "not a picture"));
    TestBookRoot root(4);
    ImageElement e(&root, 0, 0, 2000, 1500);
    e.GetReference().SetSource(MakeRef<RotatedImageProxy>(
        RefPtr<ImageProxy>(MakeRef<FileImageProxy>(path, "broken.jpg", wxBITMAP_TYPE_ANY))));
    // These two calls ask for the picture's size. They have to stay ahead of the IsComplete check,
    // which depends on the failed decoding being known.
    EXPECT_TRUE(e.CheckQuality());
    EXPECT_EQ(e.GetFittingSize(), wxSize(2000, 1500));
    // Known as unreadable once the size was asked.
    EXPECT_FALSE(e.IsComplete());
}

// The second argument decides whether position and size come along. The crop survives only if the
// sizes agree after that, which is why the 200 x 300 box first loses it and then, called with
// true, gets it.
TEST(ImageElementTest, CopyFromKeepsTheCropOnlyForAnEqualSize)
{
    TestBookRoot root;
    ImageElement from(&root, 0, 0, 400, 300);
    from.GetReference().SetSource(MakePicture(800, 600));
    from.GetReference().SetCropOrigin(wxPoint(40, 30));
    from.GetReference().SetCropWidth(400);
    OnTopShape shape(false);
    from.GetReference().SetShape(&shape);
    from.SetAngle(15);

    ImageElement same(&root, 50, 60, 400, 300);
    ASSERT_TRUE(same.CopyFrom(from, false));
    EXPECT_EQ(same.GetReference().GetCropOrigin(), wxPoint(40, 30));
    EXPECT_EQ(same.GetReference().GetCropWidth(), 400);
    EXPECT_EQ(same.GetReference().GetShape(), &shape);
    EXPECT_EQ(same.GetPosition(), wxPoint(50, 60));
    EXPECT_EQ(same.GetAngle(), 15);
    // Its own copy of the picture.
    ASSERT_NE(same.GetReference().GetSource(), nullptr);
    EXPECT_NE(same.GetReference().GetSource(), from.GetReference().GetSource());

    // Only the width differs, and that is enough to put origin and crop width back to 0. The shape
    // does not depend on the size and is kept.
    ImageElement other(&root, 0, 0, 200, 300);
    ASSERT_TRUE(other.CopyFrom(from, false));
    EXPECT_EQ(other.GetReference().GetCropOrigin(), wxPoint(0, 0));
    EXPECT_EQ(other.GetReference().GetCropWidth(), 0);
    EXPECT_EQ(other.GetReference().GetShape(), &shape);

    // With the position the size comes along, so the crop does too.
    ASSERT_TRUE(other.CopyFrom(from, true));
    EXPECT_EQ(other.GetRect(), wxRect(0, 0, 400, 300));
    EXPECT_EQ(other.GetReference().GetCropWidth(), 400);

    // An empty box empties the target.
    ImageElement empty(&root, 0, 0, 400, 300);
    // An empty source is not refused: the call returns true and takes away the picture that the
    // target held until now.
    ASSERT_TRUE(same.CopyFrom(empty, false));
    EXPECT_TRUE(same.IsEmpty());
}

TEST(ImageElementTest, BackgroundElementDrawsNothing)
{
    TestBookRoot root;
    TestArea area(&root);
    // The area stores its own copy, so the temporary picture may end with this statement.
    area.SetBackgroundImage(MakePicture(10, 10).get());
    RecordingRenderContext context;
    // One context serves all the passes, so a call recorded in any of them would show in the final
    // check.
    for (RenderPass pass : kRenderPasses)
        EXPECT_FALSE(area.GetBackgroundElement()->Render(context, pass));
    EXPECT_TRUE(context.Calls().empty());
}

// Holds an area for the drawing tests. Add hands the box to the area, which owns it from then on,
// and returns a plain pointer for the test to work with. Both 300 / 1000 and 240 / 800 give 0.3,
// so the area fills its rectangle without an offset and the layout point (100, 100) lands on pixel
// (30, 30).
class ImageElementDrawingTest : public testing::Test {
protected:
    // The area draws at scale 0.3: 1000 x 800 into 300 x 240.
    ImageElement* Add(std::unique_ptr<ImageElement> e)
    {
        ImageElement* added = static_cast<ImageElement*>(area.AddElement(std::move(e)));
        area.Place(wxRect(0, 0, 300, 240));
        return added;
    }

    // The root comes first because the area is given a pointer to it: members are destroyed in
    // reverse order, so the root is still there when the area goes.
    TestBookRoot root;
    TestArea area{&root, wxSize(1000, 800), Margins()};
};

TEST_F(ImageElementDrawingTest, PassZeroShowsThePlaceholderEvenWithAPicture)
{
    ImageElement* e = Add(FrameWithPicture(&root, {500, 400}, {1000, 800}));
    e->SetPosition(wxPoint(100, 100));
    area.Place(wxRect(0, 0, 300, 240));
    RecordingRenderContext context;
    EXPECT_TRUE(e->Render(context, RenderPass::kLayoutPreview));
    // The whole log is compared, so drawing the picture or changing the opacity in this pass would
    // fail the test.
    EXPECT_EQ(context.Log(), (std::vector<std::string>{"DrawImage((30,30),150x120)"}));
}

TEST_F(ImageElementDrawingTest, PassOneShowsPlaceholderAndTextForEmptyAndMissing)
{
    ScopedTempDir dir;
    auto missing = std::make_unique<ImageElement>(&root, 0, 0, 500, 400);
    // The file gone.jpg is never written, so this box has a source without a file, while the other
    // box has no source at all.
    missing->GetReference().SetSource(MakeRef<RotatedImageProxy>(RefPtr<ImageProxy>(
        MakeRef<FileImageProxy>(dir.WxFile("gone.jpg"), "gone.jpg", wxBITMAP_TYPE_ANY))));
    // A braced list is evaluated from left to right, so boxes[1] is the missing picture, as the
    // overview check below needs.
    ImageElement* boxes[] = {Add(std::make_unique<ImageElement>(&root, 0, 0, 500, 400)),
                             Add(std::move(missing))};
    for (ImageElement* e : boxes) {
        RecordingRenderContext context;
        EXPECT_TRUE(e->Render(context, RenderPass::kEditor));
        ASSERT_FALSE(context.Calls().empty());
        EXPECT_EQ(context.Calls()[0].ToString(), "DrawImage((0,0),150x120)");
        const auto texts = context.CallsNamed("DrawText");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Ihr Bild");
        EXPECT_TRUE(context.CallsNamed("DrawRectangle").empty()) << "no outline";
    }
    // In the overview the missing picture is the grey stand-in, the empty
    // box an outline.
    RecordingRenderContext overview;
    boxes[1]->Render(overview, RenderPass::kOverview);
    ASSERT_EQ(overview.CallsNamed("DrawRectangle").size(), 1u);
    EXPECT_EQ(overview.CallsNamed("SetBrush")[0].colour, wxColour(192, 192, 192));
}

TEST_F(ImageElementDrawingTest, BorderIsDrawnInsideTheBox)
{
    ImageElement* e = Add(FrameWithPicture(&root, {1000, 500}, {1000, 500}, 10));
    e->SetPosition(wxPoint(100, 100));
    e->SetBorderColour(wxColour(200, 0, 0));
    e->SetOpacity(70);
    area.Place(wxRect(0, 0, 300, 240));
    ASSERT_EQ(e->GetDrawnRect(), wxRect(30, 30, 300, 150));
    RecordingRenderContext context;
    // The border of 10 scales to 3, and one more pixel makes the inset 4: 300 - 8 = 292 and 150 -
    // 8 = 142. The pen of 2 x 3 reaches 3 pixels to either side of that edge, and the picture,
    // drawn after it, covers the inner half. The last call sets the opacity back for whatever is
    // drawn next.
    e->Render(context, RenderPass::kPreview);
    // bw = 3: the picture 4 pixels in, the pen 6 wide on its edge.
    EXPECT_EQ(context.Log(),
              (std::vector<std::string>{
                  "SetOpacity(70)", "SetBrush(none)", "SetPen(#c80000,6,121,132)",
                  "DrawRectangle(34,34,292,142)",
                  "DrawImageProxy(" + context.CallsNamed("DrawImageProxy")[0].args + ")",
                  "SetOpacity(100)"}));
    // The list above takes the picture's arguments from the recorded call itself and so proves
    // only the order. The target rectangle needs this check of its own.
    EXPECT_EQ(context.CallsNamed("DrawImageProxy")[0].rects[1], wxRect(34, 34, 292, 142));
}

TEST_F(ImageElementDrawingTest, OnTopShapeDrawsThePictureOnceIntoTheFullRectangle)
{
    for (bool onTop : {true, false}) {
        OnTopShape shape(onTop);
        // The box of the previous round stays in the area, but only the new one is rendered, so
        // the counts below belong to it alone.
        ImageElement* e = Add(FrameWithPicture(&root, {1000, 500}, {1000, 500}, 10));
        e->GetReference().SetShape(&shape);
        area.Place(wxRect(0, 0, 300, 240));
        RecordingRenderContext context;
        e->Render(context, RenderPass::kOverview);
        const auto pictures = context.CallsNamed("DrawImageProxy");
        ASSERT_EQ(pictures.size(), 1u) << onTop;
        const auto shapes = context.CallsNamed("FillShape");
        ASSERT_EQ(shapes.size(), 1u);
        // The frame keeps the same inset rectangle for both kinds of shape; only the picture's
        // rectangle depends on IsOnTop.
        EXPECT_EQ(shapes[0].rects[0], wxRect(4, 4, 292, 142));
        EXPECT_EQ(context.CallsNamed("SetPen")[0].numbers[1], double(wxJOIN_ROUND));
        if (onTop) {
            EXPECT_EQ(pictures[0].rects[1], wxRect(0, 0, 300, 150));
            EXPECT_EQ(context.Calls()[1].name, "DrawImageProxy"); // before the frame
        } else {
            EXPECT_EQ(pictures[0].rects[1], wxRect(4, 4, 292, 142));
            EXPECT_EQ(context.Calls().back().name, "SetOpacity");
        }
        // The shape ends with this round while the box lives on in the area, so the pointer has to
        // be cleared first.
        e->GetReference().SetShape(nullptr);
    }
}

TEST_F(ImageElementDrawingTest, TooSmallPictureShowsTheWarningUpToTheOverviewPass)
{
    ImageElement* e = Add(FrameWithPicture(&root, {1000, 800}, {10, 8}));
    for (RenderPass pass : {RenderPass::kEditor, RenderPass::kOverview, RenderPass::kPreview,
                            RenderPass::kOutput}) {
        RecordingRenderContext context;
        e->Render(context, pass);
        // The comparison needs kEditor to rank below kOverview, and kPreview and kOutput above it;
        // reordering the passes changes what is expected here.
        EXPECT_EQ(context.CallsNamed("DrawPolygon").size(),
                  pass <= RenderPass::kOverview ? 1u : 0u)
            << int(pass);
    }
}

// The reference count of the bitmap data shows who holds it: 2 for the caller and the placeholder,
// 1 once null has replaced the placeholder.
TEST(ImageElementPlaceholderTest, NullGivesABlankPictureAndReleasesThePrevious)
{
    wxBitmap dummy(wxImage(8, 8));
    ImageElement::SetPlaceholderBitmap(&dummy);
    EXPECT_EQ(ImageElement::GetPlaceholder()->GetSize(), wxSize(8, 8));
    // The placeholder shares the caller's bitmap, which stays valid.
    EXPECT_EQ(dummy.GetRefData()->GetRefCount(), 2);

    ImageElement::SetPlaceholderBitmap(nullptr);
    EXPECT_EQ(dummy.GetRefData()->GetRefCount(), 1) << "the previous placeholder is released";
    EXPECT_TRUE(dummy.IsOk());
    ImageProxy* blank = ImageElement::GetPlaceholder();
    EXPECT_EQ(blank->GetSize(), wxSize(32, 32));
    EXPECT_TRUE(blank->IsOk());
    // A second call returns the same blank proxy and does not build another.
    EXPECT_EQ(ImageElement::GetPlaceholder(), blank);
}

TEST(GraphicsElementTest, DrawsTheSharedGraphicAndOutlinesAnEmptyBox)
{
    TestBookRoot root;
    TestArea area(&root, wxSize(1000, 1000), Margins());
    auto* box = static_cast<GraphicsElement*>(
        area.AddElement(std::make_unique<GraphicsElement>(&root, 10, 20, 100, 50)));
    // The area is placed at its own size, so the scale is 1 and drawn rectangles equal layout
    // rectangles.
    area.Place(wxRect(0, 0, 1000, 1000));

    RecordingRenderContext empty;
    EXPECT_TRUE(box->IsEmpty());
    EXPECT_TRUE(box->Render(empty, RenderPass::kOverview));
    EXPECT_EQ(empty.CallsNamed("DrawRectangle").size(), 1u);

    // Any graphic object will do: only its address is drawn.
    Graphic* graphic = reinterpret_cast<Graphic*>(&area);
    box->SetGraphic(graphic);
    box->SetOpacity(40);
    box->SetBorderWidth(5);
    RecordingRenderContext drawn;
    box->Render(drawn, RenderPass::kOverview);
    // Three calls and no more: the border width of 5 leaves no trace in the drawing, though the
    // clone takes it over.
    EXPECT_EQ(drawn.Log().size(), 3u);
    EXPECT_EQ(drawn.Calls()[0].ToString(), "SetOpacity(40)");
    EXPECT_EQ(drawn.Calls()[1].name, "DrawGraphic");
    EXPECT_EQ(drawn.Calls()[1].object, graphic);
    EXPECT_EQ(drawn.Calls()[1].rects[0], wxRect(10, 20, 100, 50));
    EXPECT_EQ(drawn.Calls()[2].ToString(), "SetOpacity(100)");

    // The clone points to the same graphic and makes no copy, so the graphic must exist for as
    // long as either box is drawn.
    std::unique_ptr<Element> clone = box->Clone(nullptr);
    ASSERT_TRUE(clone->IsKindOf(wxCLASSINFO(GraphicsElement)));
    EXPECT_EQ(static_cast<GraphicsElement*>(clone.get())->GetGraphic(), graphic);
    EXPECT_EQ(clone->GetBorderWidth(), 5);
    EXPECT_TRUE(box->CheckQuality());
    EXPECT_EQ(box->GetFittingSize(), wxSize(0, 0));
    EXPECT_EQ(box->GetWarningText(), "");
}

} // namespace
