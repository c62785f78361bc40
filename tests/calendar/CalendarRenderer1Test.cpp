// The list style "cal1" through the recording context, at scale 1 (one
// centimetre is 100 pixels; characters and lines 1 px per point).
// Runs in Europe/Berlin (BerlinTimeZone.cpp).
#include "calendar/CalendarRenderer1.h"

#include "tests/calendar/CalendarFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const wxRect kFullSize1(0, 0, 1000, 1400);
const wxColour kMagenta(236, 0, 140);

class CalendarRenderer1Test : public ::testing::Test {
protected:
    // Draws the first month page of a book starting with `month` in `year`.
    void DrawMonth(unsigned month, unsigned year)
    {
        book = std::make_unique<CalendarBook>(month, year);
        calendar = MakeCalendar("cal1", book->Page(0), kFullSize1);
        ASSERT_TRUE(calendar->Render(context, RenderPass::kOutput));
    }

    // The row of a day: the text of its number, found once.
    DrawnText DayNumber(int day) const
    {
        const std::vector<DrawnText> found = context.Find(wxString::Format("%i", day));
        EXPECT_EQ(1u, found.size()) << day;
        return found.empty() ? DrawnText() : found[0];
    }

    CalendarFonts fonts;
    std::unique_ptr<CalendarBook> book;
    std::unique_ptr<CalendarDecorator> calendar;
    TextCapturingContext context;
};

TEST_F(CalendarRenderer1Test, MarchTwentyTwentyOne)
{
    DrawMonth(2, 2021);
    EXPECT_EQ(31u, context.Find(wxS(" | ")).size());
    // 1 March is a Monday: one week text, week 9.
    EXPECT_EQ(1u, context.Find(wxS("/ KW 9")).size());
    EXPECT_EQ((std::vector<wxString>{wxS("/ KW 9"), wxS("/ KW 10"), wxS("/ KW 11"),
                                     wxS("/ KW 12"), wxS("/ KW 13")}),
              [&] {
                  std::vector<wxString> weeks;
                  for (const DrawnText& t : context.FindPrefix(wxS("/ KW ")))
                      weeks.push_back(t.text);
                  return weeks;
              }());
    const std::set<int> weekend = {6, 7, 13, 14, 20, 21, 27, 28};
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(weekend.count(day) ? kRed : kBlack, DayNumber(day).colour) << day;
    for (const DrawnText& text : context.texts)
        EXPECT_NE(kMagenta, text.colour) << Utf8(text.text);
    EXPECT_TRUE(context.Find(wxS("32")).empty());
    EXPECT_EQ(5u, context.Find(wxS("mo")).size()); // weekday names in lower case
}

TEST_F(CalendarRenderer1Test, JanuaryTwentyTwentyOneHolidays)
{
    DrawMonth(0, 2021);
    // The 1st, a Friday, carries week 53 and is red ("Neujahr").
    const DrawnText first = DayNumber(1);
    const std::vector<DrawnText> week = context.Find(wxS("/ KW 53"));
    ASSERT_EQ(1u, week.size());
    EXPECT_EQ(first.y, week[0].y);
    EXPECT_EQ(wxColour(208, 208, 208), week[0].colour);
    EXPECT_EQ(kRed, first.colour);
    ASSERT_EQ(1u, context.Find(wxS("neujahr")).size());

    // The 6th, a regional holiday, is magenta with its name in lower case
    // ending 1 cm from the right edge (x 900).
    const DrawnText sixth = DayNumber(6);
    EXPECT_EQ(kMagenta, sixth.colour);
    const std::vector<DrawnText> name = context.Find(wxString::FromUTF8("heilige drei könige"));
    ASSERT_EQ(1u, name.size());
    EXPECT_EQ(kMagenta, name[0].colour);
    EXPECT_EQ(sixth.y, name[0].y);
    EXPECT_EQ(900 - 19 * 50, name[0].x); // 19 characters of 50 px
    EXPECT_EQ(kMagenta, context.Find(wxS("mi"))[0].colour);
}

TEST_F(CalendarRenderer1Test, HeaderAndRowsAtTheirPlaces)
{
    DrawMonth(2, 2021);
    // Page (0, 120, 1000, 700); the calendar starts at y 853, x 100.
    const std::vector<DrawnText> months = context.Find(wxString::FromUTF8("März"));
    ASSERT_EQ(1u, months.size());
    const DrawnText& month = months[0];
    EXPECT_EQ(100, month.x);
    EXPECT_EQ(903, month.y);
    EXPECT_EQ(wxColour(0, 84, 150), month.colour);
    EXPECT_EQ(wxS("verdana"), month.face);
    EXPECT_EQ(50, month.pointSize);
    EXPECT_EQ(400, month.weight);
    const DrawnText year = context.Find(wxS("2021"))[0];
    EXPECT_EQ(900 - 4 * 50, year.x); // right-aligned, 1 cm from the right edge
    EXPECT_EQ(903, year.y);

    // Rows 0.9 cm (90 px) high from y 1003, texts of 50 px centred in them.
    for (int day : {1, 2, 31}) {
        const int rowTop = 1003 + (day - 1) * 90;
        const DrawnText number = DayNumber(day);
        EXPECT_EQ(100, number.x) << day;
        EXPECT_EQ(rowTop + 20, number.y) << day;
    }
    EXPECT_EQ(200, context.Find(wxS(" | "))[0].x);
    EXPECT_EQ(250, context.Find(wxS("mo"))[0].x);
    EXPECT_EQ(350, context.Find(wxS("/ KW 9"))[0].x);
    // A grey line under each row, across the calendar.
    std::vector<std::string> lines;
    for (const auto& call : context.CallsNamed("DrawLine"))
        lines.push_back(call.args);
    ASSERT_EQ(31u, lines.size());
    EXPECT_EQ("(100,1093),(900,1093)", lines[0]);
    EXPECT_EQ("(100,3793),(900,3793)", lines[30]);
}

TEST_F(CalendarRenderer1Test, PlacementInPreviewAndEditor)
{
    CalendarBook book(0, 2024);
    struct Case {
        int previewMode;
        wxRect offered;
        wxRect drawn;
        double scale;
        wxRect page;
    };
    const Case cases[] = {
        // The outer size 1000 x 1400 fitted and centred; the page hangs
        // 1.2 cm below the top.
        {1, wxRect(0, 0, 1000, 1400), wxRect(0, 0, 1000, 1400), 1.0, wxRect(0, 120, 1000, 700)},
        {1, wxRect(10, 20, 500, 1000), wxRect(10, 170, 500, 700), 0.5, wxRect(10, 230, 500, 350)},
        {1, wxRect(0, 0, 490, 490), wxRect(70, 0, 350, 490), 0.35, wxRect(70, 42, 350, 245)},
        // The editor: the page made 1000 x 980 fits 490 wide, the box gets
        // the outer aspect (686 high), and the outer size fills it.
        {0, wxRect(0, 0, 490, 490), wxRect(0, 0, 490, 686), 0.49, wxRect(0, 59, 490, 343)},
        // The box widened to the offered width, the outer size centred in it.
        {0, wxRect(0, 0, 980, 490), wxRect(240, 0, 500, 700), 0.5, wxRect(240, 60, 500, 350)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.previewMode << " " << c.offered.width << "x"
                                        << c.offered.height);
        auto calendar = MakeCalendar("cal1", book.Page(0), c.offered, c.previewMode);
        EXPECT_EQ(c.drawn, calendar->GetDrawnRect());
        EXPECT_NEAR(c.scale, calendar->GetScale(), 1e-9);
        EXPECT_EQ(c.page, book.Page(0)->GetDrawnRect());
    }
}

} // namespace
