// Text blocks and word wrapping, through the recording context: with
// charWidthPerPoint set, a character is that many pixels per point wide in
// the selected font, like a real font.

#include "render/TextBlock.h"

#include "render/WordWrapper.h"
#include "tests/support/RecordingRenderContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

const wchar_t kSample[] = L"The quick brown fox jumps over the lazy dog";

struct Drawn {
    std::string text;
    int x;
    int y;
    bool operator==(const Drawn& o) const { return text == o.text && x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& out, const Drawn& d)
{
    return out << "(" << d.x << "," << d.y << ",\"" << d.text << "\")";
}

class TextBlockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 10 points: characters 10 px wide, lines 20 px high.
        context.charWidthPerPoint = 1.0;
        context.lineHeightPerPoint = 2.0;
        block.SetFont(font);
    }

    std::vector<Drawn> DrawnTexts() const
    {
        std::vector<Drawn> drawn;
        for (const auto& call : context.CallsNamed("DrawText"))
            drawn.push_back({std::string(call.text.utf8_str()), int(call.points[0].x),
                             int(call.points[0].y)});
        return drawn;
    }

    // The point sizes selected, in order.
    std::vector<int> SelectedSizes() const
    {
        std::vector<int> sizes;
        for (const auto& call : context.CallsNamed("SetFont"))
            sizes.push_back(int(call.numbers[0]));
        return sizes;
    }

    int Measured(const wxString& text) const
    {
        int count = 0;
        for (const auto& call : context.CallsNamed("GetTextExtent"))
            count += call.text == text;
        return count;
    }

    std::string Wrapped(const wxString& text, int width)
    {
        context.SetFont(font);
        std::string joined;
        const std::unique_ptr<LineList> lines = WrapText(text, context, width, 100);
        for (const TextLine& line : *lines) {
            if (!joined.empty())
                joined += "|";
            joined += line.text.utf8_str();
        }
        return joined;
    }

    RecordingRenderContext context;
    TextBlock block;
    const wxFont font{wxFontInfo(10).FaceName(wxS("DejaVu Sans"))};
};

TEST_F(TextBlockTest, SetTextKeepsLineFeedsAndDropsControls)
{
    struct Case {
        const wchar_t* given;
        const wchar_t* stored;
    };
    const Case cases[] = {
        {L"a\tb\r\nc", L"a b\nc"},
        {L"x\u007Fy\u0080\u009Fz", L"xyz"},
        {L"caf\u00E9\u00A0!", L"caf\u00E9\u00A0!"}, // 233 and 160 stay
        {L"\u0001\u001F\u001B", L""},
        {L"\n\n", L"\n\n"},
    };
    for (const Case& c : cases) {
        block.SetText(c.given);
        EXPECT_EQ(std::wstring(c.stored), block.GetText().ToStdWstring());
    }
}

TEST_F(TextBlockTest, ParagraphsAndEmptyLines)
{
    context.SetFont(font);
    std::unique_ptr<LineList> lines = WrapText(wxS("one\n\ntwo"), context, 1000, 100);
    ASSERT_EQ(3u, lines->GetCount());
    EXPECT_EQ(wxS(" -"), context.CallsNamed("GetTextExtent").front().text); // the line height
    EXPECT_EQ(wxS(""), (*lines)[1].text);
    EXPECT_EQ(0, (*lines)[1].width);
    EXPECT_EQ(20, (*lines)[1].height);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE((*lines)[i].paragraphEnd);
    EXPECT_EQ(wxSize(30, 60), lines->GetExtent());

    lines = WrapText(wxS("one\n"), context, 1000, 100);
    ASSERT_EQ(2u, lines->GetCount());
    EXPECT_EQ(wxS(""), (*lines)[1].text);

    lines = WrapText(wxS(""), context, 1000, 100);
    EXPECT_TRUE(lines->IsEmpty());
    EXPECT_EQ(wxSize(0, 0), lines->GetExtent());
}

TEST_F(TextBlockTest, WrapsAtSpacesAndAfterHyphens)
{
    struct Case {
        const wchar_t* text;
        int width;
        const char* lines;
    };
    const Case cases[] = {
        {L"a  b", 1000, "a  b"},                     // two spaces stay two
        {L"aaaa bbbb", 50, "aaaa|bbbb"},              // the space at the break goes
        {L"aaaa   bbbb", 50, "aaaa|bbbb"},
        {L"ab cd\nef", 30, "ab|cd|ef"},
        {L"abc-def", 50, "abc-|def"},                 // a break after the hyphen
        {L"hyphen-ated", 1000, "hyphen-ated"},
        {L"a verylongword b", 50, "a|verylongword|b"}, // alone on its line
        {L"verylongword", 50, "verylongword"},
        {L"aaaa bbbb cccc", 0, "aaaa bbbb cccc"},    // no width: no break
        {L"aaaa bbbb cccc", -5, "aaaa bbbb cccc"},
        {L" lead", 1000, " lead"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lines, Wrapped(c.text, c.width)) << c.text << " at " << c.width;
}

TEST_F(TextBlockTest, LineGapFromLineSpacing)
{
    LineList list(-4);
    for (int i = 0; i < 3; ++i)
        list.AddLine(wxS("x"), wxSize(10 + i, 20), i == 2);
    EXPECT_EQ(wxSize(12, 52), list.GetExtent()); // 20 + 16 + 16
    EXPECT_EQ(wxSize(11, 36), list.GetExtentWithin(30)); // the line that passes 30 counts
    EXPECT_EQ(wxSize(10, 20), list.GetExtentWithin(0));  // the first line always counts

    RecordingRenderContext fixed;
    fixed.lineHeight = 20;
    EXPECT_EQ(-4, WrapText(wxS("a\nb\nc"), fixed, 100, 80)->lineGap);
    EXPECT_EQ(52, WrapText(wxS("a\nb\nc"), fixed, 100, 80)->GetExtent().y);
    EXPECT_EQ(10, WrapText(wxS("a"), fixed, 100, 150)->lineGap);
}

TEST_F(TextBlockTest, DrawNeverRescales)
{
    block.SetText(wxS("hello world"));
    block.SetColour(*wxRED);
    block.Draw(context, wxRect(5, 7, 100, 100));

    EXPECT_EQ(0, Measured(kSample));
    for (int size : SelectedSizes())
        EXPECT_EQ(10, size);
    EXPECT_EQ((std::vector<Drawn>{{"hello", 0, 0}, {"world", 0, 20}}), DrawnTexts());
    const auto translate = context.CallsNamed("Translate");
    ASSERT_EQ(1u, translate.size());
    EXPECT_EQ("5,7", translate[0].args);
    const auto pen = context.CallsNamed("SetPen");
    ASSERT_EQ(1u, pen.size());
    EXPECT_EQ("none,1," + std::to_string(int(wxJOIN_BEVEL)) + "," + std::to_string(int(wxCAP_BUTT)),
              pen[0].args);
    EXPECT_EQ("#ff0000", context.CallsNamed("SetBrush").back().args);
    EXPECT_TRUE(context.matrixStack.empty());
}

TEST_F(TextBlockTest, TwiceAsWideDoublesTheGoalAndKeepsTheBreaks)
{
    block.SetText(wxS("hello world"));
    block.DrawInRect(context, wxRect(0, 0, 200, 200), wxSize(100, 100));

    // The sample measured once in the block's font (430 px), then the
    // candidates; 20 points make 860 px, exactly the goal.
    EXPECT_EQ(10, SelectedSizes().front());
    EXPECT_EQ(20, SelectedSizes().back());
    EXPECT_EQ((std::vector<Drawn>{{"hello", 0, 0}, {"world", 0, 40}}), DrawnTexts());
}

// Where no toolkit font can be made (another thread, a program without a
// GUI) the block gets its font as a description: it must be selected and
// scaled exactly like the toolkit font. Without either, the context's own
// font draws, at the same size whatever the scale.
TEST_F(TextBlockTest, DescribedFontsScaleLikeToolkitFonts)
{
    const struct {
        const char* what;
        std::function<void(TextBlock&)> set;
        int drawingSize; // 0: no font selected at all
    } kCases[] = {
        {"toolkit font", [&](TextBlock& b) { b.SetFont(font); }, 20},
        {"description", [&](TextBlock& b) { b.SetFont(font.GetFaceName(), 10, 90, 400); }, 20},
        {"no font", [](TextBlock& b) { b.SetFont(wxNullFont); }, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        TextBlock described;
        c.set(described);
        EXPECT_EQ(c.drawingSize != 0, described.HasFont());
        described.SetText(wxS("hello world"));
        context.ClearLog();
        // Twice the layout's width: twice the size, the same breaks.
        described.DrawInRect(context, wxRect(0, 0, 200, 200), wxSize(100, 100));
        const std::vector<int> sizes = SelectedSizes();
        EXPECT_EQ(c.drawingSize, sizes.empty() ? 0 : sizes.back());
        if (c.drawingSize != 0) {
            EXPECT_EQ((std::vector<Drawn>{{"hello", 0, 0}, {"world", 0, 40}}), DrawnTexts());
        }
    }

    // The description set again is no change: the layout stays.
    TextBlock described;
    described.SetFont(wxS("DejaVu Sans"), 10, 90, 400);
    described.SetText(wxS("aaaa bbbb"));
    context.ClearLog();
    described.Draw(context, wxRect(0, 0, 50, 100));
    described.SetFont(wxS("DejaVu Sans"), 10, 90, 400);
    described.Draw(context, wxRect(0, 0, 50, 100));
    EXPECT_EQ(1, Measured(wxS(" -")));
    described.SetFont(wxS("DejaVu Sans"), 12, 90, 400);
    described.Draw(context, wxRect(0, 0, 50, 100));
    EXPECT_EQ(2, Measured(wxS(" -")));
}

TEST_F(TextBlockTest, SizeSearchEndsOnTheLargestFittingSize)
{
    // 0.55 px per point and character, rounded: 6 px at 10 points (sample
    // 258 px, goal 361 at scale 1.4), 8 px at 15 (344 px), 9 px at 16.
    context.charWidthPerPoint = 0.55;
    block.SetText(wxS("abcd"));
    block.DrawInRect(context, wxRect(0, 0, 140, 140), wxSize(100, 100));
    EXPECT_EQ(15, SelectedSizes().back());

    // The layout's 24 px become 34; the 2 px the drawing font lacks are
    // spread over the characters, half a pixel each.
    EXPECT_EQ((std::vector<Drawn>{{"a", 0, 0}, {"b", 9, 0}, {"c", 17, 0}, {"d", 26, 0}}),
              DrawnTexts());
}

// A context whose widths do not change with the size lets every size fit:
// the search must still end, on the largest size allowed.
TEST_F(TextBlockTest, SizeSearchEndsWhenWidthsIgnoreTheSize)
{
    context.charWidthPerPoint = 0; // fixed 10 px per character
    block.SetText(wxS("text"));
    block.DrawInRect(context, wxRect(0, 0, 200, 100), wxSize(100, 100));
    EXPECT_LT(context.CallsNamed("SetFont").size(), 70u);
    EXPECT_EQ(10000, SelectedSizes().back());

    context.ClearLog();
    block.DrawInRect(context, wxRect(0, 0, 50, 100), wxSize(100, 100));
    EXPECT_EQ(1, SelectedSizes().back()); // nothing fits: size 1
}

// A context that cannot draw the face measures 0: the proportional size.
TEST_F(TextBlockTest, SizeSearchWithAContextThatMeasuresNothing)
{
    context.charWidthPerPoint = 0;
    context.charWidth = 0;
    block.SetText(wxS("text"));
    block.DrawInRect(context, wxRect(0, 0, 250, 100), wxSize(100, 100));
    EXPECT_EQ(25, SelectedSizes().back());
    block.DrawInRect(context, wxRect(0, 0, 1, 100), wxSize(1000, 100));
    EXPECT_EQ(1, SelectedSizes().back());
}

TEST_F(TextBlockTest, NothingToDrawInto)
{
    block.SetText(wxS("text"));
    const struct {
        wxRect rect;
        wxSize layout;
    } cases[] = {
        {wxRect(0, 0, 100, 100), wxSize(0, 100)}, // a layout size of 0
        {wxRect(0, 0, 100, 100), wxSize(-10, 100)},
        {wxRect(0, 0, 0, 100), wxSize(100, 100)},
        {wxRect(0, 0, 100, -1), wxSize(100, 100)},
    };
    for (const auto& c : cases) {
        context.ClearLog();
        block.DrawInRect(context, c.rect, c.layout);
        EXPECT_TRUE(context.CallsNamed("DrawText").empty());
        EXPECT_TRUE(context.CallsNamed("PushMatrix").empty());
    }
    block.direction = 1; // the layout's height is the wrap width
    block.DrawInRect(context, wxRect(0, 0, 100, 100), wxSize(100, 0));
    EXPECT_TRUE(context.CallsNamed("DrawText").empty());
}

TEST_F(TextBlockTest, HorizontalAlignment)
{
    block.SetText(wxS("ab\nabcd"));
    const struct {
        int hAlign;
        std::vector<Drawn> drawn;
    } cases[] = {
        {TextBlock::kLeft, {{"ab", 0, 0}, {"abcd", 0, 20}}},
        {TextBlock::kRight, {{"ab", 80, 0}, {"abcd", 60, 20}}},
        {TextBlock::kCentre, {{"ab", 40, 0}, {"abcd", 30, 20}}},
        {TextBlock::kJustified, {{"ab", 0, 0}, {"abcd", 0, 20}}}, // last lines stay left
    };
    for (const auto& c : cases) {
        context.ClearLog();
        block.hAlign = c.hAlign;
        block.Draw(context, wxRect(0, 0, 100, 100));
        EXPECT_EQ(c.drawn, DrawnTexts()) << c.hAlign;
    }
}

TEST_F(TextBlockTest, JustifiedLinesSpreadAtWordGaps)
{
    block.hAlign = TextBlock::kJustified;
    block.SetText(wxS("aa bb cc dd"));
    block.Draw(context, wxRect(0, 0, 60, 100));
    // "aa bb" (50 px) fills 60: the 10 px go before "bb"; the paragraph's
    // last line stays as it is.
    EXPECT_EQ((std::vector<Drawn>{{"a", 0, 0},
                                  {"a", 10, 0},
                                  {" ", 20, 0},
                                  {"b", 40, 0},
                                  {"b", 50, 0},
                                  {"cc dd", 0, 20}}),
              DrawnTexts());

    // A line ending in a hyphen has no word gap: nothing is added.
    context.ClearLog();
    block.SetText(wxS("aaa-bbb"));
    block.Draw(context, wxRect(0, 0, 50, 100));
    EXPECT_EQ((std::vector<Drawn>{{"a", 0, 0}, {"a", 10, 0}, {"a", 20, 0}, {"-", 30, 0}, {"bbb", 0, 20}}),
              DrawnTexts());
}

TEST_F(TextBlockTest, VerticalAlignmentAndTheLastLineDrawn)
{
    block.SetText(wxS("a\nb\nc"));
    // Centred in a rectangle lower than the text: the offset is negative.
    // A line is drawn while its top is within the layout height (20): "a"
    // at 0 and "b" at 20; the extent counts both (40), so the offset is -10.
    block.vAlign = TextBlock::kMiddle;
    block.Draw(context, wxRect(0, 0, 100, 20));
    EXPECT_EQ((std::vector<Drawn>{{"a", 0, -10}, {"b", 0, 10}}), DrawnTexts());

    context.ClearLog();
    block.vAlign = TextBlock::kBottom;
    block.DrawInRect(context, wxRect(0, 0, 100, 100), wxSize(100, 25));
    EXPECT_EQ((std::vector<Drawn>{{"a", 0, 60}, {"b", 0, 80}}), DrawnTexts());

    // A line whose top is the layout height is still drawn, in full.
    context.ClearLog();
    block.vAlign = TextBlock::kTop;
    block.DrawInRect(context, wxRect(0, 0, 100, 100), wxSize(100, 20));
    EXPECT_EQ((std::vector<Drawn>{{"a", 0, 0}, {"b", 0, 20}}), DrawnTexts());
    context.ClearLog();
    block.DrawInRect(context, wxRect(0, 0, 100, 100), wxSize(100, 19));
    EXPECT_EQ((std::vector<Drawn>{{"a", 0, 0}}), DrawnTexts());
}

TEST_F(TextBlockTest, DirectionsTurnTheFrame)
{
    block.SetText(wxS("ab"));
    const struct {
        int direction;
        const char* translate;
        double angle; // NaN: no rotation
    } cases[] = {
        {0, "10,20", NAN},
        {1, "110,20", -M_PI / 2},
        {2, "110,70", M_PI},
        {3, "10,70", M_PI / 2},
        {7, "10,70", M_PI / 2}, // quarter turns count modulo 4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        context.ClearLog();
        block.direction = c.direction;
        block.Draw(context, wxRect(10, 20, 100, 50));
        ASSERT_EQ(1u, context.CallsNamed("Translate").size());
        EXPECT_EQ(c.translate, context.CallsNamed("Translate")[0].args);
        const auto rotate = context.CallsNamed("Rotate");
        if (std::isnan(c.angle)) {
            EXPECT_TRUE(rotate.empty());
        } else {
            ASSERT_EQ(1u, rotate.size());
            EXPECT_DOUBLE_EQ(c.angle, rotate[0].numbers[0]);
            EXPECT_EQ(wxRealPoint(0, 0), rotate[0].points[0]);
        }
        EXPECT_EQ(1u, context.CallsNamed("PopMatrix").size());
    }
}

TEST_F(TextBlockTest, MeasureInTheUnrotatedFrame)
{
    const wxString text = wxS("aaaa bbbb cccc");
    EXPECT_EQ(wxSize(140, 20), block.Measure(text, context, font, wxSize(200, 50)));
    block.direction = 1; // wrapped to the height, answered (height, width)
    EXPECT_EQ(wxSize(60, 40), block.Measure(text, context, font, wxSize(200, 50)));
    EXPECT_EQ(wxS(""), block.GetText()); // the block's own text is untouched

    const wxFont big(wxFontInfo(20).FaceName(wxS("DejaVu Sans")));
    block.direction = 0;
    EXPECT_EQ(wxSize(280, 40), block.Measure(text, context, big, wxSize(1000, 50)));
}

TEST_F(TextBlockTest, LayoutIsCachedUntilSomethingChanges)
{
    block.SetText(wxS("aaaa bbbb"));
    block.Draw(context, wxRect(0, 0, 50, 100));
    EXPECT_EQ(1, Measured(wxS(" -")));

    // Colour, alignment and drawing size need no new layout.
    block.SetColour(*wxBLUE);
    block.hAlign = TextBlock::kRight;
    block.DrawInRect(context, wxRect(0, 0, 100, 200), wxSize(50, 100));
    EXPECT_EQ(1, Measured(wxS(" -")));

    // The text, the font, the spacing and the wrap width do.
    block.SetText(wxS("aaaa bbbb cc"));
    block.Draw(context, wxRect(0, 0, 50, 100));
    block.SetLineSpacing(80);
    block.Draw(context, wxRect(0, 0, 50, 100));
    block.Draw(context, wxRect(0, 0, 60, 100));
    block.direction = 1; // now the height is the wrap width
    block.Draw(context, wxRect(0, 0, 60, 100));
    EXPECT_EQ(5, Measured(wxS(" -")));
}

// A calendar draws a hundred texts of one font at one scale: the size
// search runs once per font and scale, not once per text.
TEST_F(TextBlockTest, DrawingSizeIsSearchedOncePerFontAndScale)
{
    block.SetText(wxS("one"));
    block.DrawInRect(context, wxRect(0, 0, 200, 200), wxSize(100, 100));
    const int search = Measured(kSample);
    EXPECT_GT(search, 0);
    block.SetText(wxS("two"));
    block.DrawInRect(context, wxRect(10, 300, 200, 200), wxSize(100, 100));
    EXPECT_EQ(search, Measured(kSample));
    EXPECT_EQ(20, SelectedSizes().back());

    // Another scale, another font, another context: searched anew.
    block.DrawInRect(context, wxRect(0, 0, 300, 300), wxSize(100, 100));
    EXPECT_LT(search, Measured(kSample));
    EXPECT_EQ(30, SelectedSizes().back());
    const int afterScale = Measured(kSample);
    block.SetFont(wxFont(wxFontInfo(10).FaceName(wxS("DejaVu Sans")).Bold()));
    block.DrawInRect(context, wxRect(0, 0, 200, 200), wxSize(100, 100));
    EXPECT_LT(afterScale, Measured(kSample));
    RecordingRenderContext other;
    other.charWidthPerPoint = 1.0;
    block.DrawInRect(other, wxRect(0, 0, 200, 200), wxSize(100, 100));
    int samples = 0;
    for (const auto& call : other.CallsNamed("GetTextExtent"))
        samples += call.text == kSample;
    EXPECT_GT(samples, 0);
}

TEST_F(TextBlockTest, WrappedTextAndCopies)
{
    block.SetText(wxS("aaaa bbbb\ncc"));
    EXPECT_EQ(wxS("aaaa\nbbbb\ncc"), block.GetWrappedText(context, wxSize(50, 10)));
    EXPECT_EQ(wxS("aaaa bbbb\ncc"), block.GetWrappedText(context, wxSize(500, 10)));

    block.hAlign = TextBlock::kCentre;
    block.SetLineSpacing(120);
    block.Draw(context, wxRect(0, 0, 50, 100));
    const TextBlock copy(block);
    EXPECT_EQ(block.GetText(), copy.GetText());
    EXPECT_EQ(120, copy.GetLineSpacing());
    EXPECT_EQ(TextBlock::kCentre, copy.hAlign);
}

} // namespace
