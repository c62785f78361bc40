/*
 * Checks the text box's insets, fitting, drawing, copying, picture export and threading. Measuring
 * tests swap the shared measuring context for one with fixed metrics, so expected sizes are plain
 * arithmetic, and put the real one back afterwards. Drawing tests add a box to an area, place the
 * area to give the box its drawn rectangle, then render either into a recorder, whose call log is
 * compared, or into an image, whose pixels are read. The areas own the boxes added to them; the
 * tests keep bare pointers that are good while the area lives.
 */
#include "model/TextElement.h"

#include "model/BookNodeVisitor.h"
#include "model/GraphicsElement.h"
#include "render/AGGContext.h"
#include "render/FontRegistry.h"
#include "render/TextBlock.h"
#include "resources/Frame.h"
#include "tests/support/RecordingRenderContext.h"
#include "tests/support/TestArea.h"
#include "tests/support/TestBookRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

namespace {

bool StartsWith(const std::string& text, const std::string& start)
{
    // A text shorter than the start compares as unequal; position 0 is valid even in an empty
    // string, so nothing is thrown.
    return text.compare(0, start.size(), start) == 0;
}

wxFont FontOfSize(int points)
{
    return wxFont(wxFontInfo(points).FaceName("DejaVu Sans"));
}

// Measuring with fixed metrics per point of the selected font: at 10
// points a character is 1 pixel wide, a space 21 pixels (so the insets are
// 10) and a line lineHeightPerPoint x 10 high.
class TextElementMeasuringTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Every metric is per point, so a test can tell whether a size was measured with the
        // current font: at 20 points the space is 42 pixels wide instead of 21.
        metrics.charWidthPerPoint = 0.1;
        metrics.spaceWidthPerPoint = 2.1;
        metrics.lineHeightPerPoint = 7;
        TextElement::SetMeasuringContextForTesting(&metrics);
    }
    // The context is set for the whole class while metrics belongs to this fixture, so the pointer
    // has to be withdrawn before the fixture goes, or later tests would measure through a dead
    // object.
    void TearDown() override { TextElement::SetMeasuringContextForTesting(nullptr); }

    RecordingRenderContext metrics;
    TestBookRoot root;
};

TEST_F(TextElementMeasuringTest, InsetsAreHalfASpaceWhileSwitchedOn)
{
    TextElement e(&root, 0, 0, 400, 100);
    e.SetFont(FontOfSize(10));
    EXPECT_EQ(e.GetHorizontalInset(), 10);
    EXPECT_EQ(e.GetVerticalInset(), 10);

    e.SetHorizontalInset(false);
    EXPECT_EQ(e.GetHorizontalInset(), 0);
    EXPECT_EQ(e.GetVerticalInset(), 10);
    // With the horizontal inset off the full width of 400 is left; the height still loses 10 at
    // the top and 10 at the bottom.
    EXPECT_EQ(e.GetInnerSize(), wxSize(400, 80));
    e.SetHorizontalInset(true);
    EXPECT_EQ(e.GetHorizontalInset(), 10);

    // The insets follow the font.
    e.SetFont(FontOfSize(20));
    // Half of 2.1 x 20 = 42. An inset kept from the 10 point font would still be 10.
    EXPECT_EQ(e.GetHorizontalInset(), 21);
    EXPECT_EQ(e.GetVerticalInset(), 21);
}

// The limits are inclusive: 370 characters of 1 pixel and a line of 7.0 x 10 = 70 pixels just fit,
// while one more character or a line of 71 pixels does not. A text without characters fits too.
TEST_F(TextElementMeasuringTest, TextFitsTheBoxLessBorderAndInsets)
{
    // 400 x 100, border 5, insets 10: 370 x 70 are offered to the text.
    struct Case {
        size_t characters;
        double lineHeightPerPoint;
        bool fits;
    };
    const Case kCases[] = {
        {370, 7.0, true},
        {371, 7.0, false},
        {370, 7.1, false},
        {0, 7.0, true},
    };
    TextElement e(&root, 0, 0, 400, 100);
    e.SetFont(FontOfSize(10));
    e.SetBorderWidth(5);
    for (const Case& c : kCases) {
        // The recorder is shared by pointer, so the new line height counts from the next measuring
        // on. The insets come from the width of a space and stay at 10, which keeps the offered
        // 370 x 70 the same for all cases.
        metrics.lineHeightPerPoint = c.lineHeightPerPoint;
        const wxString text(wxUniChar('x'), c.characters);
        EXPECT_EQ(e.IsTextFitting(text, FontOfSize(10), 5), c.fits)
            << c.characters << " characters, line height " << c.lineHeightPerPoint * 10;
        e.GetTextBlock().SetText(text);
        // The box's own check has to agree with the direct question above, which is given the
        // text, font and border as arguments.
        EXPECT_EQ(e.CheckQuality(), c.fits);
    }
}

TEST_F(TextElementMeasuringTest, FittingSizeAddsBorderInsetsAndOnePixelEachSide)
{
    metrics.lineHeightPerPoint = 5;
    TextElement e(&root, 0, 0, 400, 100);
    e.SetFont(FontOfSize(10));
    e.SetBorderWidth(5);
    e.GetTextBlock().SetText(wxString(wxUniChar('x'), 300));
    // The 300 characters stay on one line of 5 x 10 = 50 pixels. Width: 300 + 2 x 5 border + 2 x
    // 10 insets + 2 = 332; height: 50 + 10 + 20 + 2 = 82.
    EXPECT_EQ(e.GetFittingSize(), wxSize(332, 82));
}

TEST(TextElementTest, NewBoxDefaultsAndEmptiness)
{
    TestBookRoot root;
    TextElement e(&root, 0, 0, 400, 100);
    EXPECT_TRUE(e.IsEmpty());
    EXPECT_EQ(e.GetTextBlock().vAlign, int(TextBlock::kMiddle));
    EXPECT_EQ(e.GetTextBlock().hAlign, int(TextBlock::kLeft));
    EXPECT_EQ(e.GetTextBlock().GetLineSpacing(), 100);
    EXPECT_TRUE(e.GetHorizontalInsetOn() && e.GetVerticalInsetOn());
    // A colour that is not Ok stands for no background; setting such a colour further down removes
    // the background again.
    EXPECT_FALSE(e.GetBackgroundColour().IsOk());
    EXPECT_EQ(e.GetWarningText(), "Textbox zu klein");
    // 28 points of the display at the layout's 300 dpi.
    EXPECT_EQ(e.GetFontSize(), ScaleFromDisplayDPI(28, 300));
    EXPECT_EQ(e.GetFont().GetPointSize(), e.GetFontSize());

    // A background alone makes it not empty; its empty text fits and it
    // gets no outline.
    TestArea area(&root);
    auto* filled = static_cast<TextElement*>(
        area.AddElement(std::make_unique<TextElement>(&root, 10, 10, 400, 100)));
    filled->SetBackgroundColour(wxColour(250, 240, 200));
    area.Place(wxRect(0, 0, 1000, 800));
    EXPECT_FALSE(filled->IsEmpty());
    EXPECT_TRUE(filled->CheckQuality());
    RecordingRenderContext context;
    EXPECT_TRUE(filled->Render(context, RenderPass::kEditor));
    // The black one-pixel pen is the mark of the editing outline, so no call may set it. The one
    // rectangle counted below is then the background itself.
    for (const std::string& call : context.Log())
        EXPECT_FALSE(StartsWith(call, "SetPen(#000000,1,")) << call;
    EXPECT_EQ(context.CallsNamed("DrawRectangle").size(), 1u);

    filled->SetBackgroundColour(wxColour());
    EXPECT_TRUE(filled->IsEmpty());
}

// Draws through a recorder or an image with the area at scale 1, so that the numbers in the call
// log are the box's layout coordinates.
class TextElementDrawingTest : public testing::Test {
protected:
    // Scale 1: the area is placed at its own size.
    TextElement* Add(int32_t x, int32_t y, int32_t w, int32_t h)
    {
        auto* e = static_cast<TextElement*>(
            area.AddElement(std::make_unique<TextElement>(&root, x, y, w, h)));
        // Placing follows adding, so that the new box gets its drawn rectangle as well.
        area.Place(wxRect(0, 0, 1000, 800));
        return e;
    }

    // The area is built with a pointer to the root, so the root must be declared first: it is then
    // made before the area and destroyed after it.
    TestBookRoot root;
    TestArea area{&root, wxSize(1000, 800), Margins()};
};

TEST_F(TextElementDrawingTest, PassZeroShowsTheSampleTextAtTwoPoints)
{
    TextElement* e = Add(100, 100, 400, 300);
    e->GetTextBlock().SetText("Mein eigener Text");
    RecordingRenderContext context;
    EXPECT_TRUE(e->Render(context, RenderPass::kLayoutPreview));
    wxString drawn;
    // The pieces are joined because the text may be drawn in several calls; only the whole shows
    // which text was used.
    for (const auto& call : context.CallsNamed("DrawText"))
        drawn += call.text;
    EXPECT_TRUE(drawn.StartsWith("Lorem")) << drawn;
    EXPECT_EQ(drawn.Find("Mein"), wxNOT_FOUND);
    EXPECT_EQ(context.fontPointSize, 2);
    EXPECT_EQ(context.brushColour, wxColour(0, 0, 0));
}

// Directions 1 and 3 are quarter turns to opposite sides: each needs exactly one rotation, by
// minus or plus 90 degrees, while direction 0 must not rotate at all.
TEST_F(TextElementDrawingTest, EmptyBoxInTheEditingView)
{
    // Without border: the grey box with "Ihr Text", turned like the text.
    const struct {
        int direction;
        int rotations;
        double angle;
    } kDirections[] = {{0, 0, 0}, {1, 1, -M_PI / 2}, {3, 1, M_PI / 2}};
    for (const auto& d : kDirections) {
        // The boxes of earlier rounds remain in the area at the same spot, but only this one is
        // rendered, so they leave no calls in the log.
        TextElement* e = Add(100, 100, 400, 200);
        e->GetTextBlock().direction = d.direction;
        RecordingRenderContext context;
        EXPECT_TRUE(e->Render(context, RenderPass::kEditor));
        const std::vector<std::string> log = context.Log();
        ASSERT_GE(log.size(), 3u);
        // The order counts: the grey rectangle comes first, so the hint text drawn later lies on
        // top of it.
        EXPECT_TRUE(StartsWith(log[0], "SetPen(#000000,1,"));
        EXPECT_EQ(log[1], "SetBrush(#808080)");
        EXPECT_EQ(log[2], "DrawRectangle(100,100,400,200)");
        wxString drawn;
        for (const auto& call : context.CallsNamed("DrawText"))
            drawn += call.text;
        EXPECT_EQ(drawn, "Ihr Text");
        const auto turns = context.CallsNamed("Rotate");
        ASSERT_EQ(int(turns.size()), d.rotations) << d.direction;
        if (d.rotations) {
            EXPECT_NEAR(turns[0].numbers[0], d.angle, 1e-9);
        }
    }

    // With border 3: the four bands and the one-pixel outline instead.
    TextElement* bordered = Add(100, 100, 400, 200);
    bordered->SetBorderWidth(3);
    bordered->SetBorderColour(wxColour(0, 0, 200));
    RecordingRenderContext context;
    EXPECT_TRUE(bordered->Render(context, RenderPass::kEditor));
    std::vector<std::string> rectangles;
    for (const auto& call : context.CallsNamed("DrawRectangle"))
        rectangles.push_back(call.args);
    // Each band is one pixel thicker than the border and reaches one pixel outside the box. For x
    // 100, width 400 and border 3, the left band starts at 99 and is 4 wide, and the right one
    // starts at 500 - 3 = 497 and ends at 501. The top and bottom bands are 400 + 2 = 402 long.
    // The last rectangle is the outline, on the box's exact edges.
    EXPECT_EQ(rectangles, (std::vector<std::string>{"99,99,402,4", "99,99,4,202", "99,297,402,4",
                                                    "497,99,4,202", "100,100,400,200"}));
    EXPECT_TRUE(context.CallsNamed("DrawText").empty());
    for (const auto& call : context.CallsNamed("SetBrush"))
        EXPECT_NE(call.colour, wxColour(128, 128, 128));
}

// Draws real pixels, because a call log would not show how colours blend. Background, border and
// text are then each probed at a spot where the other two do not reach.
TEST_F(TextElementDrawingTest, OnlyTheBackgroundTakesTheOpacity)
{
    TextElement* e = Add(0, 0, 400, 200);
    e->SetFont(CreateFontOrDefault(60, 70, 90, 700, false, "DejaVu Sans"));
    e->GetTextBlock().SetText("MMMM");
    e->GetTextBlock().SetColour(wxColour(0, 0, 0));
    e->SetBackgroundColour(wxColour(255, 0, 0));
    e->SetOpacity(50);
    e->SetBorderWidth(10);
    e->SetBorderColour(wxColour(0, 0, 0));
    area.Place(wxRect(0, 0, 1000, 800));

    wxImage image(1000, 800);
    image.SetRGB(wxRect(0, 0, 1000, 800), 255, 255, 255);
    {
        AGGContext context(&image, wxRect(0, 0, 1000, 800));
        e->Render(context, RenderPass::kPreview);
    }
    // Background: half of red over white.
    EXPECT_EQ(image.GetRed(200, 20), 255);
    // Red at 50 percent over white leaves green at about 255 / 2 = 128. The point lies inside the
    // 10 pixel border and above the text, which is centred vertically.
    EXPECT_NEAR(image.GetGreen(200, 20), 128, 2);
    // Border: full black.
    EXPECT_EQ(image.GetRed(4, 100), 0);
    EXPECT_EQ(image.GetRed(200, 195), 0);
    // Text: its darkest ink is black, not black at half over the background.
    int darkest = 255;
    // The scanned area stays clear of the black border. Red is 255 all over the background, so
    // only ink can lower it; text drawn at half opacity would get no darker than about 128, far
    // above the limit of 30.
    for (int y = 40; y < 160; ++y)
        for (int x = 20; x < 380; ++x)
            darkest = std::min(darkest, int(image.GetRed(x, y)));
    EXPECT_LT(darkest, 30);
}

TEST(TextElementFontTest, MissingFaceDrawsInTheDefaultFaceAndIsNotCopied)
{
    GetFontFaceNames(); // the registry of installed faces
    TestBookRoot root;
    TestArea area(&root, wxSize(1000, 800), Margins());
    auto* e = static_cast<TextElement*>(
        area.AddElement(std::make_unique<TextElement>(&root, 0, 0, 600, 200)));
    area.Place(wxRect(0, 0, 1000, 800));

    EXPECT_TRUE(e->SetFontFace("DejaVu Sans", 40, 90, 400));
    EXPECT_EQ(e->GetMissingFace(), "");
    EXPECT_EQ(e->GetFontFace().Lower(), "dejavu sans");

    // Only the face is replaced: size 40 and weight 700 arrive in the font, and the 93 shows up as
    // italic on the copy below. The wanted name is kept apart as the missing face, while
    // GetFontFace gives the one in use.
    EXPECT_FALSE(e->SetFontFace("Gibt Es Nicht", 40, 93, 700));
    EXPECT_EQ(e->GetMissingFace(), "Gibt Es Nicht");
    const wxString defaultFace = GetCanonicalFaceName(GetDefaultFont().GetFaceName());
    EXPECT_EQ(e->GetFontFace(), defaultFace);
    ASSERT_TRUE(e->GetFont().IsOk());
    EXPECT_EQ(GetCanonicalFaceName(e->GetFont().GetFaceName()), defaultFace);
    EXPECT_EQ(e->GetFont().GetPointSize(), 40);
    EXPECT_EQ(e->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    // The inset must have been measured with the replacement font; a box left without a usable
    // font would have none.
    EXPECT_GT(e->GetHorizontalInset(), 0);

    e->GetTextBlock().SetText("Hallo");
    RecordingRenderContext context;
    e->Render(context, RenderPass::kPreview);
    ASSERT_FALSE(context.CallsNamed("DrawText").empty());
    EXPECT_EQ(GetCanonicalFaceName(context.fontFace), defaultFace);

    // The copy has the font, but no missing face.
    e->SetBackgroundColour(wxColour(1, 2, 3));
    e->SetOpacity(60);
    e->SetVerticalInset(false);
    e->GetTextBlock().SetColour(wxColour(10, 20, 30));
    e->GetTextBlock().hAlign = TextBlock::kRight;
    e->GetTextBlock().vAlign = TextBlock::kBottom;
    e->GetTextBlock().direction = 2;
    e->GetTextBlock().SetLineSpacing(130);
    e->SetAngle(30);
    TextElement copy(&root, 5, 5, 100, 50);
    // With false the target keeps its own position and size, checked at the end, although it does
    // take over the angle.
    ASSERT_TRUE(copy.CopyFrom(*e, false));
    EXPECT_EQ(copy.GetMissingFace(), "");
    EXPECT_EQ(copy.GetFontFace(), defaultFace);
    EXPECT_EQ(copy.GetFont().GetPointSize(), 40);
    EXPECT_EQ(copy.GetFont().GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(copy.GetBackgroundColour(), wxColour(1, 2, 3));
    EXPECT_EQ(copy.GetOpacity(), 60);
    EXPECT_FALSE(copy.GetVerticalInsetOn());
    EXPECT_EQ(copy.GetVerticalInset(), 0);
    EXPECT_EQ(copy.GetHorizontalInset(), e->GetHorizontalInset());
    EXPECT_EQ(copy.GetTextBlock().GetText(), "Hallo");
    EXPECT_EQ(copy.GetTextBlock().GetColour(), wxColour(10, 20, 30));
    EXPECT_EQ(copy.GetTextBlock().hAlign, int(TextBlock::kRight));
    EXPECT_EQ(copy.GetTextBlock().vAlign, int(TextBlock::kBottom));
    EXPECT_EQ(copy.GetTextBlock().direction, 2);
    EXPECT_EQ(copy.GetTextBlock().GetLineSpacing(), 130);
    EXPECT_EQ(copy.GetAngle(), 30);
    EXPECT_EQ(copy.GetRect(), wxRect(5, 5, 100, 50));
}

// A clone takes its place and angle from the frame and its content from the source; a copy from an
// element of another kind is refused and changes nothing.
TEST(TextElementTest, KindCloneAndCopyAcrossKinds)
{
    struct Visitor : BookNodeVisitor {
        int texts = 0;
        void VisitText(TextElement*) override { ++texts; }
    } visitor;
    TestBookRoot root;
    TextElement e(&root, 10, 20, 300, 100);
    e.GetTextBlock().SetText("Gruß");
    e.Accept(visitor);
    EXPECT_EQ(visitor.texts, 1);

    Frame frame;
    frame.type = Frame::kText;
    frame.positionX = 1;
    frame.positionY = 2;
    frame.width = 30;
    frame.height = 40;
    // The frame's angle is unsigned, so -90 is held as 4294967206. It must be read as signed
    // before it is brought into the circle, giving 270; a remainder of the unsigned value by 360
    // would give 166.
    frame.angle = uint32_t(-90);
    const std::unique_ptr<Element> clone = e.Clone(&frame);
    // Has to stop the test on failure, since the cast below relies on the kind.
    ASSERT_TRUE(clone->IsKindOf(wxCLASSINFO(TextElement)));
    EXPECT_EQ(clone->GetRect(), wxRect(1, 2, 30, 40));
    EXPECT_EQ(clone->GetAngle(), 270);
    EXPECT_EQ(static_cast<TextElement*>(clone.get())->GetTextBlock().GetText(), "Gruß");


    GraphicsElement clipArt(&root, 0, 0, 5, 5);
    EXPECT_FALSE(e.CopyFrom(clipArt, true));
    EXPECT_EQ(e.GetRect(), wxRect(10, 20, 300, 100));
}

// Each channel of the key lies 2 beside the text's: up to 128 it goes up, from 129 on it goes
// down. So 128 becomes 130, 129 becomes 127 and 255 becomes 253, which never leaves 0 to 255 and
// never equals the text colour.
TEST(TextElementImageTest, KeyColourNextToTheTextColourAtLayoutSize)
{
    const struct {
        wxColour text;
        wxColour key;
    } kCases[] = {
        {wxColour(0, 128, 200), wxColour(2, 130, 198)},
        {wxColour(129, 255, 3), wxColour(127, 253, 5)},
    };
    TestBookRoot root;
    TestArea area(&root, wxSize(1000, 800), Margins());
    auto* e = static_cast<TextElement*>(
        area.AddElement(std::make_unique<TextElement>(&root, 100, 50, 300, 120)));
    e->GetTextBlock().SetText("Hallo");
    for (const auto& c : kCases) {
        e->GetTextBlock().SetColour(c.text);
        // Placed somewhere else at another scale first.
        area.Place(wxRect(7, 9, 500, 400));
        // The picture has the box's layout size whatever scale the area was placed at. Making it
        // places the box anew and leaves it so, which is why scale 1 and the box's own rectangle
        // are expected afterwards.
        const wxImage image = RenderTextElementImage(*e);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetSize(), wxSize(300, 120));
        ASSERT_TRUE(image.HasMask());
        EXPECT_EQ(wxColour(image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()), c.key);
        // The corner is free of text, so it must show the key colour that the mask turns
        // transparent.
        EXPECT_EQ(wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0)), c.key);
        EXPECT_EQ(e->GetScale(), 1.0);
        EXPECT_EQ(e->GetDrawnRect(), wxRect(100, 50, 300, 120));
    }
}

TEST(TextElementThreadTest, BoxesSetUpOnAWorkerMeasureAsOnTheGuiThread)
{
    // The book loader sets boxes up on its thread while the GUI thread
    // draws: a race on the shared measuring context or a toolkit font made
    // off the GUI thread would show here under the sanitizers.
    GetFontFaceNames();
    // Done before the loader starts, so that the faces and defaults are gathered on this thread
    // and not by the worker's first box.
    TextElement::CaptureDefaults();
    TestBookRoot root;
    const wxString text = wxString::FromUTF8(
        "Grüße aus dem Urlaub: Sonne, Strand und Meer, und abends ein Glas Wein am Hafen.");
    constexpr int kRounds = 40;

    std::vector<wxSize> workerSizes(kRounds);
    std::vector<int> workerFits(kRounds);
    // The result vectors have their full size already and belong to the loader until the join. It
    // only stores values; the comparison happens afterwards on the main thread.
    std::thread loader([&] {
        for (int i = 0; i < kRounds; ++i) {
            TextElement e(&root, 0, 0, 600, 300);
            // Alternates an installed face with one that has to be replaced, at 20 to 26 points,
            // so both ways of finding a font run beside the drawing.
            e.SetFontFace(i % 2 ? "DejaVu Sans" : "Nicht Installiert", 20 + i % 7, 90, 700);
            e.GetTextBlock().SetText(text);
            workerFits[i] = e.CheckQuality() ? 1 : 0;
            workerSizes[i] = e.GetFittingSize();
        }
    });

    TestArea area(&root, wxSize(1000, 800), Margins());
    auto* drawn = static_cast<TextElement*>(
        area.AddElement(std::make_unique<TextElement>(&root, 10, 10, 800, 400)));
    drawn->GetTextBlock().SetText(text);
    wxImage image(500, 400);
    for (int i = 0; i < kRounds; ++i) {
        area.Place(wxRect(0, 0, 500, 400));
        AGGContext context(&image, wxRect(0, 0, 500, 400));
        drawn->Render(context, RenderPass::kPreview);
        // The result does not matter: the call makes this thread measure while the loader does the
        // same.
        drawn->IsTextFitting(text, drawn->GetFont(), 0);
    }
    // The vectors may be read only from here on.
    loader.join();

    for (int i = 0; i < kRounds; ++i) {
        TextElement e(&root, 0, 0, 600, 300);
        e.SetFontFace(i % 2 ? "DejaVu Sans" : "Nicht Installiert", 20 + i % 7, 90, 700);
        e.GetTextBlock().SetText(text);
        EXPECT_EQ(workerFits[i], e.CheckQuality() ? 1 : 0) << i;
        EXPECT_EQ(workerSizes[i], e.GetFittingSize()) << i;
    }
}

TEST(TextElementBadInputTest, ZeroSizesNegativeBordersAndLongTexts)
{
    // Sizes, borders and texts come from book files and dialogs as they are.
    TestBookRoot root;
    TestArea area(&root, wxSize(1000, 800), Margins());
    wxString text;
    // Each round adds a control character, a tab, a line break and letters outside ASCII.
    while (text.length() < 3000)
        text += wxString::FromUTF8("Größe\x01 und\tFarbe\r\n");
    const struct {
        wxSize size;
        int32_t border;
    } kBoxes[] = {
        {{0, 0}, 0}, {{0, 50}, 5}, {{100, 40}, -7}, {{100, 40}, 1000}, {{-20, -30}, 2},
    };
    // A border of 1000 in a box of 100 x 40 would leave a negative inner size, which has to end at
    // 0. The fitting size must stay positive even with the border of -7.
    for (const auto& b : kBoxes) {
        SCOPED_TRACE(testing::Message() << b.size.x << "x" << b.size.y << " border " << b.border);
        auto* e = static_cast<TextElement*>(area.AddElement(
            std::make_unique<TextElement>(&root, 10, 10, b.size.x, b.size.y)));
        e->SetBorderWidth(b.border);
        e->GetTextBlock().SetText(text);
        EXPECT_EQ(e->GetTextBlock().GetText().Find(wxUniChar(1)), wxNOT_FOUND);
        EXPECT_GE(e->GetInnerSize().x, 0);
        EXPECT_GE(e->GetInnerSize().y, 0);
        EXPECT_FALSE(e->CheckQuality());
        const wxSize fitting = e->GetFittingSize();
        EXPECT_GT(fitting.x, 0);
        EXPECT_GT(fitting.y, 0);
        area.Place(wxRect(0, 0, 500, 400));
        RecordingRenderContext context;
        for (RenderPass pass : kRenderPasses)
            EXPECT_TRUE(e->Render(context, pass));
        const wxImage image = RenderTextElementImage(*e);
        // Without a positive width and height there is no picture, and an image that is not Ok
        // comes back; the passes above still report success for such boxes.
        EXPECT_EQ(image.IsOk(), b.size.x > 0 && b.size.y > 0);
    }
}

} // namespace
