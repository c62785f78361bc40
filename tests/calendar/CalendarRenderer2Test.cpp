// The strip styles "cal2" to "cal5" and "cal7" through the recording
// context, at scale 1 on a page 3000 layout units wide (one centimetre is
// 100 pixels; characters and lines 1 px per point).
// Runs in Europe/Berlin (BerlinTimeZone.cpp).
#include "calendar/CalendarRenderer2.h"

#include "tests/calendar/CalendarFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

CalendarLayoutSizes WideSizes()
{
    CalendarLayoutSizes sizes;
    sizes.pageWidth = 3000;
    sizes.pageHeight = 2000;
    sizes.outerWidth = 3000;
    sizes.outerHeight = 4000;
    return sizes;
}

const wxRect kFullSize2(0, 0, 3000, 4000);
const wxColour kGrey(128, 128, 128);

class CalendarRenderer2Test : public ::testing::Test {
protected:
    void Draw(const char* style, unsigned month, unsigned year)
    {
        book = std::make_unique<CalendarBook>(month, year, 2, false, WideSizes());
        calendar = MakeCalendar(style, book->Page(0), kFullSize2);
        ASSERT_TRUE(calendar->Render(context, RenderPass::kOutput));
    }

    // The day number `day` drawn at the base size.
    DrawnText Day(int day, int baseSize) const
    {
        for (const DrawnText& text : context.Find(wxString::Format("%i", day)))
            if (text.pointSize == baseSize)
                return text;
        ADD_FAILURE() << "no day " << day;
        return DrawnText();
    }

    CalendarFonts fonts;
    std::unique_ptr<CalendarBook> book;
    std::unique_ptr<CalendarDecorator> calendar;
    TextCapturingContext context;
};

TEST_F(CalendarRenderer2Test, WeekSeparatorsOfAFebruaryStartingOnAMonday)
{
    // February 2021: 28 days from a Monday. The strip is 4 gaps of 0.2 cm
    // (20), 27 spaces (30) and the numbers (9 x 30 + 19 x 60): 2300 wide,
    // ending half a centimetre from the page's right edge (2950).
    Draw("cal2", 1, 2021);
    const std::vector<RecordingRenderContext::Call> lines = context.CallsNamed("DrawLine");
    ASSERT_EQ(4u, lines.size());
    struct Week {
        int day;
        const wchar_t* week;
    };
    const Week weeks[] = {{1, L"5"}, {8, L"6"}, {15, L"7"}, {22, L"8"}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(weeks[i].day);
        // Page bottom 2120; the line is centred in the room below, raised
        // by a quarter centimetre, and two text heights (30) long.
        const int x = int(lines[i].points[0].x);
        EXPECT_EQ(wxRealPoint(x, 3035), lines[i].points[0]);
        EXPECT_EQ(wxRealPoint(x, 3095), lines[i].points[1]);
        EXPECT_EQ(x + 20, Day(weeks[i].day, 30).x);
        bool weekFound = false;
        for (const DrawnText& text : context.Find(weeks[i].week))
            if (text.pointSize == 20 && text.x == x + 20 && text.y == 3095 - 20)
                weekFound = true;
        EXPECT_TRUE(weekFound);
    }
    // The first separator is the strip's left end.
    EXPECT_EQ(650, int(lines[0].points[0].x));
    int numbers = 0;
    for (const DrawnText& text : context.texts) {
        if (text.pointSize != 30)
            continue;
        ++numbers;
        EXPECT_GT(text.x, 650) << Utf8(text.text);
        EXPECT_EQ(3035, text.y) << Utf8(text.text);
    }
    EXPECT_EQ(28, numbers);
    EXPECT_EQ(2950 - 2 * 30, Day(28, 30).x);
    EXPECT_EQ(Day(2, 30).x - 30 - 30, Day(1, 30).x); // a space between numbers
    // The month name at the left, 0.5 cm in, at the line's height.
    const std::vector<DrawnText> month = context.Find(wxS("Februar"));
    ASSERT_EQ(1u, month.size());
    EXPECT_EQ(50, month[0].x);
    EXPECT_EQ(3035, month[0].y);
}

TEST_F(CalendarRenderer2Test, BaseSizeSetsEveryFontSize)
{
    struct Case {
        const char* style;
        std::set<int> sizes; // month name, numbers, week numbers
    };
    const Case cases[] = {
        {"cal2", {45, 30, 20}}, {"cal3", {69, 46, 31}}, {"cal4", {75, 50, 33}},
        {"cal5", {96, 64, 43}}, {"cal7", {50, 33, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        context = TextCapturingContext();
        Draw(c.style, 1, 2021);
        std::set<int> sizes;
        for (const DrawnText& text : context.texts)
            sizes.insert(text.pointSize);
        EXPECT_EQ(c.sizes, sizes);
        EXPECT_EQ(*c.sizes.rbegin(), context.Find(wxS("Februar"))[0].pointSize);
    }
}

TEST_F(CalendarRenderer2Test, WeekendsAndHolidaysBoldGrey)
{
    // January 2021: the 1st (Friday, "Neujahr") and the 6th (Wednesday,
    // a regional holiday) are holidays; the 2nd and 3rd a weekend.
    Draw("cal2", 0, 2021);
    for (int day : {1, 2, 3, 6, 9, 10}) {
        SCOPED_TRACE(day);
        EXPECT_EQ(kGrey, Day(day, 30).colour);
        EXPECT_EQ(700, Day(day, 30).weight);
    }
    for (int day : {4, 5, 7, 8}) {
        SCOPED_TRACE(day);
        EXPECT_EQ(kBlack, Day(day, 30).colour);
        EXPECT_EQ(400, Day(day, 30).weight);
    }
    // Holiday names are not shown in the strip.
    EXPECT_TRUE(context.Find(wxS("neujahr")).empty());
    EXPECT_TRUE(context.Find(wxS("Neujahr")).empty());
}

} // namespace
