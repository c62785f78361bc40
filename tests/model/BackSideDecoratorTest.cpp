/*
 * Checks what the postcard and calendar back-side decorators draw, by wrapping a test page and
 * reading back the calls kept by a recording context. Place comes before drawing in each test,
 * because it also sets the scale of the wrapped page, from which the expected pixel numbers
 * follow. The drawing calls then go to a fresh context, so nothing left from an earlier case can
 * match. Root, page and decorator are declared in that order, since each holds a pointer to the
 * one before and must be destroyed first.
 */
#include "model/CalendarBackDecorator.h"
#include "model/PostcardBackDecorator.h"

#include "render/TextBlock.h"
#include "tests/support/RecordingRenderContext.h"
#include "tests/support/TestArea.h"
#include "tests/support/TestBookRoot.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

PageLayoutFields CardFields(uint32_t pageWidth)
{
    PageLayoutFields fields;
    fields.type = kProductPostcard;
    // Both width fields get the same value, as do both heights, so the result does not depend on
    // which one is read. At 300 dpi the height of 1240 pixels is about 105 mm.
    fields.width = fields.pageWidth = pageWidth;
    fields.height = fields.pageHeight = 1240;
    fields.dpi = 300;
    return fields;
}

// Argument strings of the calls with this name, in the order CallsNamed gives them; empty when
// there were none.
std::vector<std::string> ArgsOf(const RecordingRenderContext& context, const std::string& name)
{
    std::vector<std::string> args;
    for (const auto& call : context.CallsNamed(name))
        args.push_back(call.args);
    return args;
}

TEST(PostcardBackDecoratorTest, OneCentimetreGridAtScaleOne)
{
    const PageLayout card("karte", "Karte", CardFields(1747));
    TestBookRoot root(&card);
    TestArea page(&root, wxSize(1747, 1240), Margins());
    PostcardBackDecorator back(&page);
    back.Place(wxRect(0, 0, 1747, 1240));
    // The pixel numbers below hold only at this scale, so the test stops here if it differs.
    ASSERT_EQ(page.GetScale(), 1.0);

    RecordingRenderContext context;
    // The rectangle and pass handed in do not matter.
    EXPECT_TRUE(back.DrawContent(context, wxRect(5, 5, 10, 10), RenderPass::kPreview));
    // P = 118: the stamp box 1.5 x 2 cm, 1 cm from the top and right edges.
    EXPECT_EQ(ArgsOf(context, "DrawRectangle"), (std::vector<std::string>{"1452,118,177,236"}));
    // The dividing line stands at 1747 / 2 = 873. The address lines run from 873 + 118 = 991 to
    // 1747 - 118 = 1629, at 6, 7 and 8 times 118: 708, 826 and 944.
    EXPECT_EQ(ArgsOf(context, "DrawLine"),
              (std::vector<std::string>{"(873,118),(873,1052)", "(991,708),(1629,708)",
                                        "(991,826),(1629,826)", "(991,944),(1629,944)"}));
    // The lines and the box with the black one-pixel pen; only the note
    // sets a brush (its text colour).
    ASSERT_FALSE(context.Calls().empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the pen must be set before anything is drawn.
    EXPECT_EQ(context.Calls()[0].ToString().rfind("SetPen(#000000,1,", 0), 0u);
    EXPECT_LE(context.CallsNamed("SetBrush").size(), 1u);
}

TEST(PostcardBackDecoratorTest, PostageNoteOnCardsUpTo148Millimetres)
{
    // One pixel apart at 300 dpi: 1747 is about 147.9 mm and 1748 about 148.0 mm, so the pair pins
    // the exact width at which the note disappears.
    const struct {
        uint32_t width;
        bool note;
    } kCases[] = {{1747, true}, {1748, false}};
    for (const auto& c : kCases) {
        const PageLayout card("karte", "Karte", CardFields(c.width));
        TestBookRoot root(&card);
        TestArea page(&root, wxSize(int(c.width), 1240), Margins());
        PostcardBackDecorator back(&page);
        back.Place(wxRect(0, 0, int(c.width), 1240));
        RecordingRenderContext context;
        back.DrawContent(context, wxRect(), RenderPass::kEditor);
        wxString drawn;
        // The note may arrive in several DrawText calls, so the pieces are joined before asking
        // whether any text was drawn.
        for (const auto& call : context.CallsNamed("DrawText"))
            drawn += call.text;
        EXPECT_EQ(!drawn.empty(), c.note) << c.width;
        if (c.note) {
            EXPECT_EQ(back.GetPostageNote().GetText(), "Bitte mit 1,45 Euro freimachen");
            EXPECT_EQ(back.GetPostageNote().GetLineSpacing(), 120);
            // Seven points of the 96-dpi design grid at the card's 300 dpi.
            EXPECT_EQ(back.GetPostageNote().GetFont().GetPointSize(), 22);
        }
    }
}

// Keeps each drawn character with its place in device pixels and its
// width in the font of the moment.
class PlacedTextContext : public RecordingRenderContext {
public:
    struct Placed {
        wxString text;
        wxRect box;
    };

    void DrawText(const wxPoint& at, const wxString& text) override
    {
        RecordingRenderContext::DrawText(at, text);
        // The text position is in the coordinates of the current matrix; mapping it makes it
        // comparable with the stamp box.
        const wxRealPoint p = matrix.Map(at.x, at.y);
        int width = 0;
        // Measured now, because the font may have changed by the time the test looks at the entry.
        for (const wxUniChar c : text)
            width += CharWidth(c);
        placed.push_back({text, wxRect(int(std::lround(p.x)), int(std::lround(p.y)), width,
                                       LineHeight())});
    }

    std::vector<Placed> placed;
};

TEST(PostcardBackDecoratorTest, PostageNoteReadsInFullInsideTheStampAtEveryScale)
{
    // The note used to be drawn in seven points of the device whatever the
    // card's scale: cut off in a small preview, a speck in a large one.
    const PageLayout card("karte", "Karte", CardFields(1747));
    TestBookRoot root(&card);
    TestArea page(&root, wxSize(1747, 1240), Margins());
    PostcardBackDecorator back(&page);
    for (double scale : {0.1, 0.25, 0.5, 1.0, 2.0}) {
        SCOPED_TRACE(scale);
        // The cast cuts fractions off: at 0.1 the card is 174 x 124 pixels.
        back.Place(wxRect(0, 0, int(1747 * scale), int(1240 * scale)));
        PlacedTextContext context;
        context.charWidthPerPoint = 0.75; // a sans face's average, per point
        context.lineHeightPerPoint = 1.5;
        back.DrawContent(context, wxRect(), RenderPass::kPreview);
        const std::vector<std::string> boxes = ArgsOf(context, "DrawRectangle");
        // Exactly one box must exist, because the next line takes the first entry without a check.
        ASSERT_EQ(boxes.size(), 1u);
        const wxRect stamp = context.CallsNamed("DrawRectangle")[0].rects[0];
        wxString drawn;
        for (const auto& text : context.placed) {
            drawn += text.text;
            // Testing two opposite corners covers the whole text box, as both rectangles are
            // upright.
            EXPECT_TRUE(stamp.Contains(text.box.GetTopLeft()) &&
                        stamp.Contains(text.box.GetBottomRight()))
                << text.text << " at " << text.box.x << "," << text.box.y << " in " << boxes[0];
        }
        // A line break may take the place of a space, so spaces are dropped and the comparison
        // holds wherever the note wraps.
        drawn.Replace(" ", "");
        EXPECT_EQ(drawn, "Bittemit1,45Eurofreimachen");
    }
}

TEST(CalendarBackDecoratorTest, BoxCentredAboveTheBottomAtHalfScale)
{
    TestBookRoot root;
    TestArea page(&root, wxSize(1000, 800), Margins());
    CalendarBackDecorator back(&page);
    back.Place(wxRect(0, 0, 500, 400));
    ASSERT_EQ(page.GetScale(), 0.5);

    RecordingRenderContext context;
    // The box is centred at (500 - 180) / 2 = 160 and its top is 400 - 100 - 76 = 224. The
    // distance of 100 is not halved with the scale.
    EXPECT_TRUE(back.DrawContent(context, wxRect(), RenderPass::kOverview));
    // 359 x 0.5 = 179.5 -> 180 and 152 x 0.5 = 76; the bottom 100 above 400.
    EXPECT_EQ(ArgsOf(context, "DrawRectangle"), (std::vector<std::string>{"160,224,180,76"}));
    EXPECT_TRUE(context.CallsNamed("SetBrush").empty()) << "the current brush fills it";
}

TEST(BackSideDecoratorTest, OtherLayersDrawNothingAndAnswerTrue)
{
    const PageLayout card("karte", "Karte", CardFields(1747));
    TestBookRoot root(&card);
    TestArea page(&root, wxSize(1747, 1240), Margins());
    CalendarBackDecorator calendar(&page);
    PostcardBackDecorator postcard(&page);
    // The casts give both list entries one type; a braced list of two different pointer types
    // would not compile here.
    for (SimpleDecorator* back : {static_cast<SimpleDecorator*>(&calendar),
                                  static_cast<SimpleDecorator*>(&postcard)}) {
        EXPECT_EQ(back->GetInner(), &page);
        EXPECT_EQ(back->GetRoot(), &root);
        back->Place(wxRect(0, 0, 1747, 1240));
        RecordingRenderContext context;
        EXPECT_TRUE(back->DrawForeground(context, wxRect(0, 0, 10, 10), RenderPass::kEditor));
        EXPECT_TRUE(back->DrawBackground(context, wxRect(0, 0, 10, 10), RenderPass::kEditor));
        EXPECT_TRUE(
            back->DrawBackgroundClipped(context, wxRect(0, 0, 10, 10), RenderPass::kEditor));
        EXPECT_TRUE(context.Calls().empty());
    }
    // Neither placing a decorator nor drawing its other layers may pass on to rendering the
    // wrapped page.
    EXPECT_EQ(page.renderCalls, 0);
}

} // namespace
