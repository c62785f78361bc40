/*
 * Draws a month grid over a whole page instead of below it. The inner area is either a single page
 * or a spread; for a spread the left page is drawn as it is and the right page is the one that may
 * carry the grid. The page index decides: odd pages keep their content, the others are painted
 * white and get the grid of the month found from half the index. Sizes follow the scale of the
 * page that carries the grid, and fonts are scaled to pixels here because the texts are drawn
 * without a layout size.
 */
#include "calendar/CalendarRenderer4.h"

#include "model/ElementContainer.h"
#include "model/FacingPages.h"
#include "render/CalendarDates.h"
#include "render/RenderContext.h"
#include "render/TextBlock.h"
#include "calendar/CalendarGeometry.h"

wxIMPLEMENT_CLASS(CalendarRenderer4, CalendarDecorator);

const wxColour CalendarRenderer4::kRed(236, 0, 22);
const wxColour CalendarRenderer4::kMonthBlue(108, 183, 212);

namespace {

const wchar_t kTextFace[] = L"Trebuchet MS";
const wchar_t kMonthFace[] = L"Georgia";

} // namespace

std::unique_ptr<CalendarDecorator> CalendarRenderer4::Clone() const
{
    return std::make_unique<CalendarRenderer4>();
}

void CalendarRenderer4::Place(const wxRect& target)
{
    // A layout is found only through an inner area, so this test also protects the use of inner
    // below.
    if (!GetLayout())
        return;
    PrintableArea* inner = GetInner();
    inner->Place(target);
    // Takes over the rectangle and scale that the inner area settled on, so it has to come after
    // inner->Place.
    SetPlacement(inner->GetDrawnRect(), inner->GetScale());
}

bool CalendarRenderer4::DrawContent(RenderContext& context, const wxRect&, RenderPass pass)
{
    if (!CanDraw())
        return false;
    PrintableArea* calendarPage = GetInner();
    // From here on calendarPage is one page, never the spread, so the index, rectangle and scale
    // read below are those of that page.
    if (auto* spread = dynamic_cast<FacingPages*>(calendarPage)) {
        if (ElementContainer* firstPage = spread->GetLeftPage())
            firstPage->DrawContent(context, firstPage->GetDrawnRect(), pass);
        calendarPage = spread->GetRightPage();
        // A spread without its second page has no grid page: its first page
        // is all there is to draw.
        if (!calendarPage)
            return true;
    }
    const wxRect page = calendarPage->GetDrawnRect();
    calendarPage->DrawContent(context, page, pass);

    // Odd pages are the photo pages.
    const unsigned pageIndex = GetPageIndexOf(calendarPage);
    if (pageIndex % 2 == 1)
        return true;

    SetThinPen(context, kNone);
    context.SetBrush(kWhite);
    context.DrawRectangle(page);

    // Two pages share a month: page 2 gives offset 1, the start month, and page 24 gives offset
    // 12.
    const wxDateTime first = GetMonthOf(int32_t(pageIndex / 2));
    const double scale = calendarPage->GetScale();
    const int32_t u = CentimetrePixels(Dpi(), scale);
    // The upper limit keeps multiples such as 4 * u far inside the range of int.
    if (!first.IsValid() || u < 0 || u >= (1 << 20))
        return true;
    const wxDateTime::Month month = first.GetMonth();
    const int year = first.GetYear();

    // At scale 0.25 the four sizes become 60, 18, 12 and 9.
    const wxFont monthFont = MakeFont(Round(240 * scale), 700, kMonthFace);
    const wxFont dayFont = MakeFont(Round(72 * scale), 700, kTextFace);
    const wxFont weekdayFont = MakeFont(Round(48 * scale), 400, kTextFace);
    const wxFont holidayFont = MakeFont(Round(36 * scale), 400, kTextFace);

    const int left = page.x + 2 * u;
    const int top = page.y + 2 * u;
    // Whole pixels only: a page 1000 wide with u = 20 has cells of 920 / 7 = 131, and the 3 pixels
    // left over stay at the right.
    const int cellWidth = (page.width - 4 * u) / 7;
    // Six rows are needed for a long month that starts late in the week: 31 days from a Sunday on
    // reach the sixth.
    const int cellHeight = (page.height - 4 * u) / 6;
    const int inset = u / 8;
    const int textWidth = cellWidth - u / 8;

    // The month name in the lower right corner, its box reaching half a
    // centimetre below the grid.
    TextBlock block;
    block.SetText(GetMonthName(int32_t(month)));
    block.SetColour(kMonthBlue);
    block.SetFont(monthFont);
    block.hAlign = TextBlock::kRight;
    block.vAlign = TextBlock::kBottom;
    // Drawn before the cells, so that the day texts and borders lie over the month name.
    block.Draw(context, wxRect(left, top + u / 2, page.width - 4 * u, page.height - 4 * u));
    // Only the horizontal alignment changes; the bottom alignment stays in force for the numbers
    // and weekdays in the loop.
    block.hAlign = TextBlock::kLeft;

    const int firstWeekday = int(first.GetWeekDay());
    const int days = wxDateTime::GetNumberOfDays(month, year);
    for (int dayOfMonth = 1; dayOfMonth <= days; ++dayOfMonth) {
        const wxDateTime day(wxDateTime::wxDateTime_t(dayOfMonth), month, year);
        const HolidayInfo& holiday = GetHoliday(day);
        const int weekday = int(day.GetWeekDay());
        const wxPoint place = MonthGridCell(dayOfMonth, firstWeekday);
        // Only holidays of kind 2 count here: one of kind 1 on a working day stays black, and its
        // name is not written.
        const bool red = holiday.kind == 2 || weekday == 0 || weekday == 6;
        const wxColour& colour = red ? kRed : kBlack;
        const wxRect cell(left + place.x * cellWidth, top + place.y * cellHeight, cellWidth,
                          cellHeight);

        // Without a fill the cell's rectangle leaves the month name behind it visible.
        context.SetBrush(kNone);
        SetThinPen(context, kBlack);
        context.DrawRectangle(cell);
        SetThinPen(context, kNone);

        // The number on the bottom of a band 1 cm high at the top of the
        // cell, the weekday right after it.
        const wxString number = wxString::Format("%i", dayOfMonth);
        const int numberWidth =
            block.Measure(number, context, dayFont, wxSize(cellWidth, cellHeight)).x;
        block.SetColour(colour);
        block.SetFont(dayFont);
        block.SetText(number);
        block.Draw(context, wxRect(cell.x + inset, cell.y, textWidth, u));
        block.SetFont(weekdayFont);
        block.SetText(GetShortWeekdayName(weekday));
        // One inset lies before the number and one after it: with an inset of 2 and a number 18
        // wide, the number ends at 20 and the weekday starts at 22.
        block.Draw(context, wxRect(cell.x + numberWidth + 2 * inset, cell.y, textWidth, u));

        if (holiday.kind == 2) {
            block.vAlign = TextBlock::kTop;
            block.SetFont(holidayFont);
            block.SetText(holiday.name);
            block.Draw(context, wxRect(cell.x + inset, cell.y + u, textWidth, cellHeight - inset));
            // Back to the bottom, or the next day's number would sit at the top of its band.
            block.vAlign = TextBlock::kBottom;
        }
    }
    return true;
}
