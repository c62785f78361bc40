/*
 * Checks how a barcode is laid out in a rectangle by recording the painter's calls instead of
 * comparing pixels. A shared helper draws one fixed number, verifies the font, measuring, brush
 * and pen calls that must come first, and returns the bars and characters in drawing order. The
 * tests then compare these with positions computed from the bar pattern and the rectangle,
 * including rectangles too low for bars and coordinates at the limit of int.
 */
#include "render/BarcodePainter.h"
#include "foundation/EAN.h"
#include "tests/support/RecordingRenderContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

struct DrawnBar {
    std::vector<wxRect> bars;
    std::vector<RecordingRenderContext::Call> digits;
};

// The recording context reports lineHeight as the text height, which the painter takes off the
// bottom of the rectangle for the digits; the rest is bar height.
DrawnBar DrawInto(const wxRect& rect, int lineHeight = 12)
{
    EAN ean("2123456789010");
    RecordingRenderContext context;
    context.lineHeight = lineHeight;
    BarcodePainter painter(&ean);
    EXPECT_TRUE(painter.Draw(context, wxFont(wxFontInfo(9).FaceName("DejaVu Sans")), rect));
    DrawnBar drawn;
    for (const auto& call : context.CallsNamed("DrawRectangle"))
        drawn.bars.push_back(call.rects[0]);
    drawn.digits = context.CallsNamed("DrawText");
    // Black fill, no outline, set before anything is drawn.
    EXPECT_EQ("SetFont(\"DejaVu Sans\",9,90,400,false)", context.Log()[0]);
    EXPECT_EQ("GetTextExtent(\"2 123456 789010\")", context.Log()[1]);
    EXPECT_EQ("SetBrush(#000000)", context.Log()[2]);
    EXPECT_EQ("SetPen(none,1,120,132)", context.Log()[3]);
    return drawn;
}

// A '#' in the pattern is a dark module. Adjacent dark modules are counted singly because the
// painter does not merge them into wider bars.
int DarkModules()
{
    const wxString pattern = EAN("2123456789010").GetPattern();
    return int(std::count(pattern.begin(), pattern.end(), '#'));
}

} // namespace

TEST(BarcodePainterTest, WholeModulesGiveBarsAtEvenOffsets)
{
    // 190 pixels over 95 modules make exactly 2 pixels each, so no rounding is involved.
    const DrawnBar drawn = DrawInto(wxRect(10, 20, 190, 80));
    ASSERT_EQ(size_t(DarkModules()), drawn.bars.size());
    const wxString pattern = EAN("2123456789010").GetPattern();
    size_t bar = 0;
    for (size_t i = 0; i < pattern.length(); ++i) {
        if (pattern[i] != '#')
            continue;
        // One rectangle per dark module, 2 px wide, bar height 80 - 12.
        EXPECT_EQ(wxRect(10 + 2 * int(i), 20, 2, 68), drawn.bars[bar]) << "module " << i;
        ++bar;
    }
}

TEST(BarcodePainterTest, FractionalModulesAreRounded)
{
    const DrawnBar drawn = DrawInto(wxRect(0, 0, 200, 50));
    const wxString pattern = EAN("2123456789010").GetPattern();
    const double module = 200.0 / 95.0; // about 2.105
    size_t bar = 0;
    for (size_t i = 0; i < pattern.length(); ++i) {
        if (pattern[i] != '#')
            continue;
        // Each start is rounded from its own exact position, so errors do not add up: module 5
        // starts at 10.53 and goes to 11. The width stays at 2.
        EXPECT_EQ(int(std::lround(double(i) * module)), drawn.bars[bar].x) << "module " << i;
        EXPECT_EQ(2, drawn.bars[bar].width);
        ++bar;
    }
    // Module 94 (the last bar) starts at round(197.9) = 198.
    EXPECT_EQ(198, drawn.bars.back().x);
}

TEST(BarcodePainterTest, DigitsAreSpreadOverTheWidth)
{
    const DrawnBar drawn = DrawInto(wxRect(10, 20, 200, 80));
    const wxString text = "2 123456 789010";
    ASSERT_EQ(text.length(), drawn.digits.size());
    // 15 characters share 200 pixels. The product is divided last, so character 7 gets 1400 / 15 =
    // 93 and is drawn at x = 103.
    for (size_t i = 0; i < text.length(); ++i) {
        // i * width / characters, rounded down; blanks are drawn too.
        EXPECT_EQ(wxRealPoint(10 + int(i * 200 / 15), 20 + 68), drawn.digits[i].points[0]) << i;
        EXPECT_EQ(wxString(text[i]), drawn.digits[i].text);
    }
}

TEST(BarcodePainterTest, NoBarsWhenTheTextLeavesNoRoom)
{
    // Bars of zero or negative height would paint upward over what lies above
    // the barcode; only the digits are drawn.
    for (int height : {12, 5}) {
        // With a line height of 12, these rectangles leave bar heights of 0 and -7.
        SCOPED_TRACE(height);
        const DrawnBar drawn = DrawInto(wxRect(0, 100, 190, height));
        EXPECT_TRUE(drawn.bars.empty());
        ASSERT_EQ(15u, drawn.digits.size());
        // The digits stay tied to the bottom edge even when they no longer fit: for height 5 they
        // start at 93, above the rectangle.
        EXPECT_EQ(100 + height - 12, drawn.digits[0].points[0].y);
    }
}

TEST(BarcodePainterTest, FarRectangleDrawsWithoutOverflow)
{
    EAN ean("2123456789010");
    RecordingRenderContext context;
    const int big = std::numeric_limits<int>::max();
    // The origin is only 10 below the largest int, so adding the offset of a later bar or digit
    // exceeds the range. The positions must stop at the maximum instead of wrapping to negative
    // values.
    BarcodePainter(&ean).Draw(context, wxNullFont, wxRect(big - 10, big - 10, big, big));
    const auto bars = context.CallsNamed("DrawRectangle");
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(big, bars.back().rects[0].x);
    EXPECT_EQ(big, context.CallsNamed("DrawText").back().points[0].x);
}
