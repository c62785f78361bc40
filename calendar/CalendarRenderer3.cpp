/*
 * Draws a planner table between the page and the bottom of the area. DrawContent takes the month
 * and the page's sizes from DrawMonthPage, writes the year and the month name, draws the lines of
 * the table and then fills in one row per day. Lines and texts are placed separately, each from
 * the same grid origin, width and height, so a change to the column ninths or the 32 rows must be
 * made in both places. One TextBlock is reused for all texts and keeps its last settings.
 */
#include "calendar/CalendarRenderer3.h"

#include "foundation/Arithmetic.h"
#include "render/CalendarDates.h"
#include "render/RenderContext.h"
#include "render/TextBlock.h"
#include "calendar/JitteredLines.h"

wxIMPLEMENT_CLASS(CalendarRenderer3, CalendarDecorator);

const wxColour CalendarRenderer3::kHeadingBlue(11, 59, 106);
const wxColour CalendarRenderer3::kLineBlue(186, 198, 221);
const wxColour CalendarRenderer3::kWeekdayBlue(103, 129, 172);
const wxColour CalendarRenderer3::kHolidayRed(156, 13, 34);
const wxColour CalendarRenderer3::kWeekdayRed(204, 108, 102);

namespace {

const wchar_t kPlannerFace[] = L"montaukproreg";

} // namespace

std::unique_ptr<CalendarDecorator> CalendarRenderer3::Clone() const
{
    return std::make_unique<CalendarRenderer3>();
}

void CalendarRenderer3::Place(const wxRect& target)
{
    PlaceWithEditorBox(target);
}

bool CalendarRenderer3::DrawContent(RenderContext& context, const wxRect& area, RenderPass pass)
{
    if (!CanDraw())
        return false;
    MonthPage shown;
    if (!DrawMonthPage(context, area, pass, &shown))
        return true;
    const auto [month, year, page, layoutPage] = shown;
    const int32_t u = Centimetre();
    // The font sizes are fractions of the dpi, as unsigned divisions.
    const int32_t dpi = Dpi();

    const int x = area.x + u;
    int y = page.y + page.height + u / 3;

    TextBlock block;
    block.SetText(wxString::Format("%04d", year));
    block.SetColour(kLineBlue);
    block.SetFont(MakeFont(dpi, 700, kPlannerFace));
    block.DrawInRect(context, wxRect(x, y, page.width, page.height), layoutPage);
    block.SetText(GetMonthName(int32_t(month)));
    block.SetColour(kHeadingBlue);
    // Integer division: at 300 dpi the month name gets size 150, and the day, weekday and holiday
    // fonts further down get 60, 50 and 37.
    block.SetFont(MakeFont(dpi / 2, 700, kPlannerFace));
    block.hAlign = TextBlock::kRight;
    // Sets the month name 1 cm lower than the year; the top of the grid is counted from this moved
    // y.
    y += u;
    block.DrawInRect(context, wxRect(area.x + area.width - u - page.width, y, page.width, page.height),
                     layoutPage);

    // The grid ends 1 cm above the decorator's bottom edge.
    const int top = y + 2 * u;
    const int gridWidth = area.width - 2 * u;
    // What is left below the headings: with the area ending at 1000, top = 300 and u = 20 the grid
    // is 680 high and ends at 980.
    const int gridHeight = area.y + area.height - top - u;
    const int bottom = top + gridHeight;
    // The line width is a tenth of a centimetre cut to whole pixels, so it is 0 when u is below
    // 10.
    context.SetPen(kLineBlue, unsigned(std::max(0, u / 10)), wxJOIN_BEVEL, wxCAP_BUTT);
    // The day column one ninth, the others two ninths each.
    for (double ninths : {0.0, 1.0, 3.0, 5.0, 7.0, 9.0})
        DrawJitteredLine(context, x + MulDivRound(gridWidth, ninths, 9.0), top, bottom, u);
    for (int i = 0; i <= 32; ++i) {
        const int lineY = MulDivRound(gridHeight, i, 32.0) + top;
        DrawJitteredHorizontalLine(context, lineY, x, x + gridWidth, u);
    }

    // The text boxes leave out the thickness of a line: a grid 640 high with u = 20 gives 640 / 32
    // - 2 = 18 pixels.
    const int rowHeight = gridHeight / 32 - u / 10;
    const int wideColumn = (gridWidth / 9 - u / 10) * 2;
    // A quarter of a wide column is half of the day column, which holds the number and the weekday
    // side by side. With a grid 900 wide and u = 20, wideColumn is 196 and narrowColumn 49.
    const int narrowColumn = wideColumn / 4;
    // Both layout sizes keep the page's ratio of layout units to pixels, so that fonts sized by
    // the dpi fit boxes much smaller than the page.
    const wxSize narrowLayout(MulDivRound(narrowColumn, layoutPage.x, page.width),
                              MulDivRound(rowHeight, layoutPage.x, page.width));
    const wxSize wideLayout(MulDivRound(wideColumn, layoutPage.x, page.width),
                            MulDivRound(rowHeight, layoutPage.x, page.width));
    const wxFont dayFont = MakeFont(dpi / 5, 700, kPlannerFace);
    const wxFont weekdayFont = MakeFont(dpi / 6, 400, kPlannerFace);
    const wxFont holidayFont = MakeFont(dpi / 8, 400, kPlannerFace);
    const int weekdayX = x + narrowColumn * 6 / 5;

    const int days = wxDateTime::GetNumberOfDays(month, year);
    for (int dayOfMonth = 1; dayOfMonth <= days; ++dayOfMonth) {
        const wxDateTime day(wxDateTime::wxDateTime_t(dayOfMonth), month, year);
        const HolidayInfo& holiday = GetHoliday(day);
        const int weekday = int(day.GetWeekDay());
        const bool red = weekday == 0 || weekday == 6 || holiday.kind == 1 || holiday.kind == 2;
        // Counting from dayOfMonth, not dayOfMonth - 1, is what skips the first row. In a grid 640
        // high day 1 starts 20 pixels below top and day 31 at 620, the last row, each plus the
        // line thickness.
        const int rowTop = MulDivRound(gridHeight, dayOfMonth, 32.0) + top + u / 10;

        block.SetText(wxString::Format("%i", dayOfMonth));
        block.SetColour(red ? kHolidayRed : kHeadingBlue);
        block.SetFont(dayFont);
        // Both alignments are set again for every day, because the holiday and week texts of the
        // day before leave the block at top right.
        block.hAlign = TextBlock::kRight;
        block.vAlign = TextBlock::kMiddle;
        block.DrawInRect(context, wxRect(x, rowTop, narrowColumn, rowHeight), narrowLayout);

        block.SetText(GetShortWeekdayName(weekday));
        block.SetColour(red ? kWeekdayRed : kWeekdayBlue);
        block.SetFont(weekdayFont);
        block.hAlign = TextBlock::kLeft;
        block.DrawInRect(context, wxRect(weekdayX, rowTop, narrowColumn, rowHeight), narrowLayout);

        block.vAlign = TextBlock::kTop;
        block.hAlign = TextBlock::kRight;
        if (holiday.kind == 1 || holiday.kind == 2) {
            block.SetText(holiday.name);
            block.SetColour(kWeekdayRed);
            block.SetFont(holidayFont);
            block.DrawInRect(context,
                             wxRect(x + MulDivRound(gridWidth, 7.0, 9.0), rowTop, wideColumn,
                                    rowHeight),
                             wideLayout);
        }
        // The 1st is labelled even in mid-week, since the Monday of its week may belong to the
        // month before.
        if (dayOfMonth == 1 || weekday == 1) {
            block.SetText(wxString::Format("KW %i", WeekNumber(day)));
            block.SetColour(kLineBlue);
            block.SetFont(weekdayFont);
            block.DrawInRect(context,
                             wxRect(x + MulDivRound(gridWidth, 1.0, 9.0), rowTop, wideColumn,
                                    rowHeight),
                             wideLayout);
        }
    }
    return true;
}
