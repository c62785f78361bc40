// The planner style "cal6" through the recording context, at scale 1 on a
// page 1000 x 700 with an outer size of 1000 x 4000 (one centimetre is 100
// pixels). Characters are 0.2 px per point wide, texts 1 px per point high.
// Runs in Europe/Berlin (BerlinTimeZone.cpp).
#include "calendar/CalendarRenderer3.h"

#include "foundation/Arithmetic.h"
#include "tests/calendar/CalendarFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const wxRect kFullSize3(0, 0, 1000, 4000);
const wxColour kHolidayRed(156, 13, 34);
const wxColour kWeekdayRed(204, 108, 102);
const wxColour kHeadingBlue(11, 59, 106);
const wxColour kWeekdayBlue(103, 129, 172);

// The grid: x from 100, 800 wide; y from 1153 (the page ends at 820, the
// headings take 3.33 cm), 2747 high, ending 1 cm above the bottom.
constexpr int kLeft = 100;
constexpr int kGridWidth = 800;
constexpr int kTop = 1153;
constexpr int kGridHeight = 2747;

int LineY(int i)
{
    return MulDivRound(kGridHeight, i, 32.0) + kTop;
}

// The row (between lines k and k + 1) a text lies in; -1 above the grid.
int RowOf(const DrawnText& text)
{
    for (int k = 0; k < 32; ++k)
        if (text.y >= LineY(k) && text.y < LineY(k + 1))
            return k;
    return -1;
}

class CalendarRenderer3Test : public ::testing::Test {
protected:
    CalendarRenderer3Test() { NewContext(); }

    void NewContext()
    {
        context = TextCapturingContext();
        context.charWidthPerPoint = 0.2;
    }

    void Draw(unsigned month, unsigned year, unsigned page = 0)
    {
        CalendarLayoutSizes sizes;
        sizes.outerHeight = 4000;
        book = std::make_unique<CalendarBook>(month, year, 2, false, sizes);
        calendar = MakeCalendar("cal6", book->Page(page), kFullSize3);
        ASSERT_TRUE(calendar->Render(context, RenderPass::kOutput));
    }

    // The texts drawn in the grid's rows.
    std::vector<DrawnText> GridTexts() const
    {
        std::vector<DrawnText> texts;
        for (const DrawnText& text : context.texts)
            if (RowOf(text) >= 0)
                texts.push_back(text);
        return texts;
    }

    CalendarFonts fonts;
    std::unique_ptr<CalendarBook> book;
    std::unique_ptr<CalendarDecorator> calendar;
    TextCapturingContext context;
};

TEST_F(CalendarRenderer3Test, FebruaryFillsRowsOneToTwentyEight)
{
    Draw(1, 2021);
    std::set<int> rows;
    std::set<int> weekRows;
    for (const DrawnText& text : GridTexts()) {
        rows.insert(RowOf(text));
        if (text.text.StartsWith(wxS("KW ")))
            weekRows.insert(RowOf(text));
    }
    std::set<int> days;
    for (int k = 1; k <= 28; ++k)
        days.insert(k);
    EXPECT_EQ(days, rows);
    EXPECT_EQ((std::set<int>{1, 8, 15, 22}), weekRows);
    EXPECT_EQ(1u, context.Find(wxS("KW 5")).size());
    EXPECT_EQ(1u, context.Find(wxS("KW 8")).size());

    // The day number right-aligned in the narrow column (39 px), centred
    // in its row (75 px high, text 50 high); the weekday after it.
    const std::vector<DrawnText> ninth = context.Find(wxS("9"));
    ASSERT_EQ(1u, ninth.size());
    EXPECT_EQ(kLeft + 39 - 10, ninth[0].x);
    EXPECT_EQ(LineY(9) + 10 + 12, ninth[0].y);
    EXPECT_EQ(kHeadingBlue, ninth[0].colour);
    EXPECT_EQ(wxS("montaukproreg"), ninth[0].face);
    EXPECT_EQ(50, ninth[0].pointSize); // dpi / 5
    EXPECT_EQ(700, ninth[0].weight);
    const std::vector<DrawnText> tuesdays = context.Find(wxS("Di"));
    ASSERT_EQ(4u, tuesdays.size());
    EXPECT_EQ(kLeft + 39 * 6 / 5, tuesdays[1].x);
    EXPECT_EQ(kWeekdayBlue, tuesdays[1].colour);

    // The headings: the year large in line blue, the month name right.
    const std::vector<DrawnText> year = context.Find(wxS("2021"));
    ASSERT_EQ(1u, year.size());
    EXPECT_EQ(wxPoint(100, 853), wxPoint(year[0].x, year[0].y));
    EXPECT_EQ(254, year[0].pointSize);
    EXPECT_EQ(wxColour(186, 198, 221), year[0].colour);
    const std::vector<DrawnText> month = context.Find(wxS("Februar"));
    ASSERT_EQ(1u, month.size());
    EXPECT_EQ(953, month[0].y);
    EXPECT_EQ(kHeadingBlue, month[0].colour);
}

TEST_F(CalendarRenderer3Test, HolidaysAndWeekendsAreRed)
{
    struct Case {
        unsigned month; // the book's start month; the first page shows it
        unsigned year;
        int day;
        const char* name;
        const wchar_t* weekday;
    };
    const Case cases[] = {
        {9, 2021, 3, "Tag der Deutschen Einheit", L"So"}, // a Sunday holiday
        {0, 2021, 6, "Heilige Drei Könige", L"Mi"},       // regional, on a Wednesday
        {0, 2021, 9, nullptr, L"Sa"},                     // a plain Saturday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        NewContext();
        Draw(c.month, c.year);
        const std::vector<DrawnText> number = context.Find(wxString::Format("%i", c.day));
        ASSERT_EQ(1u, number.size());
        EXPECT_EQ(kHolidayRed, number[0].colour);
        const int row = RowOf(number[0]);
        int weekdays = 0;
        for (const DrawnText& text : context.Find(c.weekday))
            if (RowOf(text) == row) {
                EXPECT_EQ(kWeekdayRed, text.colour);
                ++weekdays;
            }
        EXPECT_EQ(1, weekdays);
        if (c.name) {
            // Named once, as stored, in the holiday column.
            const std::vector<DrawnText> name = context.Find(wxString::FromUTF8(c.name));
            ASSERT_EQ(1u, name.size());
            EXPECT_EQ(row, RowOf(name[0]));
            EXPECT_EQ(kWeekdayRed, name[0].colour);
            EXPECT_EQ(31, name[0].pointSize); // dpi / 8
        }
    }
    // An ordinary weekday stays blue.
    const std::vector<DrawnText> eighth = context.Find(wxS("8"));
    ASSERT_EQ(1u, eighth.size());
    EXPECT_EQ(kHeadingBlue, eighth[0].colour);
}

// The grid's nominal lines: six vertical chains (day column one ninth, the
// others two ninths) and 33 horizontal ones.
struct GridChain {
    wxPoint start;
    wxPoint end;
};

std::vector<GridChain> NominalChains()
{
    std::vector<GridChain> chains;
    for (double ninths : {0.0, 1.0, 3.0, 5.0, 7.0, 9.0}) {
        const int x = kLeft + MulDivRound(kGridWidth, ninths, 9.0);
        chains.push_back({wxPoint(x, kTop), wxPoint(x, kTop + kGridHeight)});
    }
    for (int i = 0; i <= 32; ++i)
        chains.push_back({wxPoint(kLeft, LineY(i)), wxPoint(kLeft + kGridWidth, LineY(i))});
    return chains;
}

TEST_F(CalendarRenderer3Test, EachDrawingWobblesAnewBetweenFixedEnds)
{
    Draw(1, 2021);
    const std::vector<RecordingRenderContext::Call> firstLines = context.CallsNamed("DrawLine");
    const std::vector<DrawnText> firstTexts = context.texts;
    NewContext();
    ASSERT_TRUE(calendar->Render(context, RenderPass::kOutput));
    const std::vector<RecordingRenderContext::Call> secondLines = context.CallsNamed("DrawLine");

    ASSERT_EQ(firstTexts.size(), context.texts.size());
    for (size_t i = 0; i < firstTexts.size(); ++i) {
        EXPECT_EQ(firstTexts[i].text, context.texts[i].text);
        EXPECT_EQ(wxPoint(firstTexts[i].x, firstTexts[i].y),
                  wxPoint(context.texts[i].x, context.texts[i].y));
    }
    std::vector<std::string> first, second;
    for (const auto& call : firstLines)
        first.push_back(call.args);
    for (const auto& call : secondLines)
        second.push_back(call.args);
    EXPECT_NE(first, second);

    // In both drawings every chain starts and ends on its nominal points and
    // its segments join.
    for (const auto* lines : {&firstLines, &secondLines}) {
        size_t next = 0;
        for (const GridChain& chain : NominalChains()) {
            ASSERT_LT(next, lines->size());
            EXPECT_EQ(wxRealPoint(chain.start.x, chain.start.y), (*lines)[next].points[0]);
            while (next + 1 < lines->size() &&
                   (*lines)[next].points[1] == (*lines)[next + 1].points[0])
                ++next;
            EXPECT_EQ(wxRealPoint(chain.end.x, chain.end.y), (*lines)[next].points[1]);
            ++next;
        }
        EXPECT_EQ(lines->size(), next);
    }
}

} // namespace
