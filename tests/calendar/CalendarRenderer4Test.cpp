// The month-grid style "cal8" through the recording context, over a duplex
// calendar whose pages are 2000 x 1400 at 254 dpi, drawn at scale 1 (one
// centimetre is 100 pixels). Characters are 0.25 px per point wide, texts
// 1 px per point high. Runs in Europe/Berlin (BerlinTimeZone.cpp).
#include "calendar/CalendarRenderer4.h"

#include "model/FacingPages.h"
#include "tests/calendar/CalendarFixture.h"

#include <gtest/gtest.h>

namespace {

const wxRect kPageSize(0, 0, 2000, 1400);

CalendarLayoutSizes GridSizes()
{
    CalendarLayoutSizes sizes;
    sizes.pageWidth = 2000;
    sizes.pageHeight = 1400;
    sizes.outerWidth = 2000;
    sizes.outerHeight = 1400;
    return sizes;
}

// The grid: from (200, 200), cells 228 x 166.
wxRect Cell(int column, int row)
{
    return wxRect(200 + column * 228, 200 + row * 166, 228, 166);
}

class CalendarRenderer4Test : public ::testing::Test {
protected:
    CalendarRenderer4Test() { NewContext(); }

    void NewContext()
    {
        context = TextCapturingContext();
        context.charWidthPerPoint = 0.25;
    }

    // Draws month page `page` (from 0) of a duplex calendar.
    void Draw(unsigned month, unsigned year, unsigned page)
    {
        book = std::make_unique<CalendarBook>(month, year, 4, true, GridSizes());
        calendar = MakeCalendar("cal8", book->Page(page), kPageSize);
        ASSERT_TRUE(calendar->Render(context, RenderPass::kOutput));
    }

    // The day cells drawn, in day order: the small black outlines (not the
    // decorator's frame).
    std::vector<wxRect> Cells() const
    {
        std::vector<wxRect> cells;
        wxColour pen;
        for (const auto& call : context.Calls()) {
            if (call.name == "SetPen")
                pen = call.colour;
            else if (call.name == "DrawRectangle" && pen == kBlack && call.rects[0].width < 1000)
                cells.push_back(call.rects[0]);
        }
        return cells;
    }

    // The texts drawn inside a cell.
    std::vector<DrawnText> TextsIn(const wxRect& cell) const
    {
        std::vector<DrawnText> texts;
        for (const DrawnText& text : context.texts)
            if (cell.Contains(text.x, text.y))
                texts.push_back(text);
        return texts;
    }

    CalendarFonts fonts;
    std::unique_ptr<CalendarBook> book;
    std::unique_ptr<CalendarDecorator> calendar;
    TextCapturingContext context;
};

TEST_F(CalendarRenderer4Test, MarchTwentyTwentyInSixRows)
{
    // The month option 2 (March): page 2, the lower page of the first
    // spread, shows March 2020, whose 1st is a Sunday.
    Draw(2, 2020, 1);
    const std::vector<wxRect> cells = Cells();
    ASSERT_EQ(31u, cells.size());
    EXPECT_EQ(Cell(6, 0), cells[0]);
    EXPECT_EQ(Cell(0, 1), cells[1]);
    EXPECT_EQ(Cell(0, 5), cells[29]);
    EXPECT_EQ(Cell(1, 5), cells[30]);
    for (const wxRect& cell : cells)
        EXPECT_LE(cell.y, Cell(0, 5).y);

    // The number on the bottom of a 1 cm band at the cell's top, inset by
    // 1/8 cm; the weekday right after it.
    const std::vector<DrawnText> first = context.Find(wxS("1"));
    ASSERT_EQ(1u, first.size());
    EXPECT_EQ(Cell(6, 0).x + 12, first[0].x);
    EXPECT_EQ(Cell(6, 0).y + 100 - 72, first[0].y);
    EXPECT_EQ(kRed, first[0].colour); // a Sunday
    EXPECT_EQ(wxS("trebuchet ms"), first[0].face);
    EXPECT_EQ(700, first[0].weight);
    const std::vector<DrawnText> tuesday = TextsIn(Cell(1, 1));
    ASSERT_EQ(2u, tuesday.size());
    EXPECT_EQ(wxS("3"), tuesday[0].text);
    EXPECT_EQ(kBlack, tuesday[0].colour);
    EXPECT_EQ(wxS("Di"), tuesday[1].text);
    EXPECT_EQ(Cell(1, 1).x + 18 + 24, tuesday[1].x); // "3" is 18 wide
    EXPECT_EQ(48, tuesday[1].pointSize);

    // The month name large in the lower right corner, in Georgia.
    const std::vector<DrawnText> month = context.Find(wxString::FromUTF8("März"));
    ASSERT_EQ(1u, month.size());
    EXPECT_EQ(wxS("georgia"), month[0].face);
    EXPECT_EQ(240, month[0].pointSize);
    EXPECT_EQ(1800 - 4 * 60, month[0].x);
    EXPECT_EQ(1250 - 240, month[0].y); // its box reaches 0.5 cm below the grid
    EXPECT_EQ(wxColour(108, 183, 212), month[0].colour);
}

TEST_F(CalendarRenderer4Test, LowerPagesShowTheMonthsOfTheirSpreads)
{
    struct Case {
        unsigned page;
        const wchar_t* month; // null: a photo page without calendar
    };
    const Case cases[] = {{0, nullptr}, {1, L"Januar"}, {2, nullptr}, {3, L"Februar"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        NewContext();
        Draw(0, 2025, c.page);
        if (c.month) {
            EXPECT_EQ(1u, context.Find(c.month).size());
            EXPECT_FALSE(Cells().empty());
        } else {
            // Only the page itself: the decorator's white area, the page's
            // background and the frame; no cover, no cells, no texts.
            EXPECT_TRUE(context.texts.empty());
            EXPECT_EQ(3u, context.CallsNamed("DrawRectangle").size());
            EXPECT_TRUE(Cells().empty());
        }
    }

    // Over a whole spread: its upper page as it is, the grid on the lower.
    NewContext();
    FacingPages* spread = book->Root()->GetSpread(1);
    auto overSpread = MakeCalendar("cal8", spread, wxRect(0, 0, 2000, 2800));
    ASSERT_TRUE(overSpread->Render(context, RenderPass::kOutput));
    EXPECT_EQ(1u, context.Find(wxS("Februar")).size());
    EXPECT_EQ(spread->GetDrawnRect(), overSpread->GetDrawnRect());
    EXPECT_EQ(28u, Cells().size());
}

// A spread without its lower page has no grid page: only the upper page is
// drawn, where following the missing page would crash.
TEST_F(CalendarRenderer4Test, SpreadWithoutASecondPage)
{
    book = std::make_unique<CalendarBook>(0, 2025, 4, true, GridSizes());
    FacingPages* spread = book->Root()->GetSpread(0);
    std::unique_ptr<ElementContainer> lower = spread->SetRightPage(nullptr);
    auto overSpread = MakeCalendar("cal8", spread, wxRect(0, 0, 2000, 2800));
    EXPECT_TRUE(overSpread->Render(context, RenderPass::kOutput));
    EXPECT_TRUE(context.texts.empty());
    EXPECT_TRUE(Cells().empty());
}

TEST_F(CalendarRenderer4Test, OnlyNationwideHolidaysAreMarked)
{
    // October 2025: the 3rd, a Friday, all red and named.
    Draw(9, 2025, 1);
    const std::vector<wxRect> cells = Cells();
    ASSERT_EQ(31u, cells.size());
    const std::vector<DrawnText> third = TextsIn(cells[2]);
    ASSERT_GE(third.size(), 3u);
    wxString text;
    for (const DrawnText& t : third) {
        EXPECT_EQ(kRed, t.colour) << Utf8(t.text);
        text += t.text + wxS(" ");
    }
    EXPECT_EQ(wxS("3 Fr Tag der Deutschen Einheit "), text);
    for (const DrawnText& t : TextsIn(cells[1]))
        EXPECT_EQ(kBlack, t.colour) << Utf8(t.text);
    // 31 October (regional) stays black and unnamed.
    const std::vector<DrawnText> last = TextsIn(cells[30]);
    ASSERT_EQ(2u, last.size());
    EXPECT_EQ(kBlack, last[0].colour);

    // January 2025: the 6th, a Monday, is not marked.
    NewContext();
    Draw(0, 2025, 1);
    const std::vector<DrawnText> sixth = TextsIn(Cells()[5]);
    ASSERT_EQ(2u, sixth.size());
    EXPECT_EQ(wxS("6"), sixth[0].text);
    EXPECT_EQ(kBlack, sixth[0].colour);
    EXPECT_EQ(kBlack, sixth[1].colour);
}

} // namespace
