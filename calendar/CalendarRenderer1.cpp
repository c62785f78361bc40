/*
 * Draws a month as a list of day rows under the page. DrawContent lets DrawMonthPage draw the page
 * and supply the month and the page's sizes, writes the heading, then walks down the days with y
 * as the top of the next row. One TextBlock serves all the texts, so its alignment, colour and
 * font stay as last set until a later step changes them.
 */
#include "calendar/CalendarRenderer1.h"

#include "foundation/Arithmetic.h"
#include "render/CalendarDates.h"
#include "render/RenderContext.h"
#include "render/TextBlock.h"

wxIMPLEMENT_CLASS(CalendarRenderer1, CalendarDecorator);

const wxColour CalendarRenderer1::kHeading(0, 84, 150);
const wxColour CalendarRenderer1::kRed(236, 0, 22);
const wxColour CalendarRenderer1::kMagenta(236, 0, 140);
const wxColour CalendarRenderer1::kWeekText(208, 208, 208);
const wxColour CalendarRenderer1::kRowLine(192, 192, 192);

std::unique_ptr<CalendarDecorator> CalendarRenderer1::Clone() const
{
    return std::make_unique<CalendarRenderer1>();
}

void CalendarRenderer1::Place(const wxRect& target)
{
    PlaceWithEditorBox(target);
}

bool CalendarRenderer1::DrawContent(RenderContext& context, const wxRect& area, RenderPass pass)
{
    if (!CanDraw())
        return false;
    MonthPage shown;
    // The page is already drawn when its month cannot be shown, so this counts as success; false
    // is kept for a calendar that cannot draw at all.
    if (!DrawMonthPage(context, area, pass, &shown))
        return true;
    const auto [month, year, page, layoutPage] = shown;
    const int32_t u = Centimetre();
    // Computed from the dpi and not from the rounded u, which would add a second rounding: at 300
    // dpi and scale 0.2 this gives 21 pixels, while 0.9 of u = 24 would round to 22.
    const int32_t rowHeight = MulDivRound(Dpi(), GetScale() * 0.9, 2.54); // 0.9 cm

    const int x = area.x + u;
    int y = page.y + page.height + u / 3;

    // One text block for everything, in the header's font.
    TextBlock block;
    block.SetText(GetMonthName(int32_t(month)));
    block.SetColour(kHeading);
    block.SetFont(MakeFont(50, 400, wxS("Verdana")));
    block.DrawInRect(context, wxRect(x, y + u / 2, page.width, page.height), layoutPage);
    block.hAlign = TextBlock::kRight;
    block.SetText(wxString::Format("%04d", year));
    block.SetFont(MakeFont(50, 400, wxS("Verdana")));
    block.DrawInRect(context,
                     wxRect(area.x + area.width - u - page.width, y + u / 2, page.width,
                            page.height),
                     layoutPage);

    y += u * 3 / 2;
    // The page width and the row height in layout units.
    const wxSize rowLayout(MulDivRound(page.width, layoutPage.x, page.width),
                           MulDivRound(rowHeight, layoutPage.x, page.width));
    block.vAlign = TextBlock::kMiddle;
    const int days = wxDateTime::GetNumberOfDays(month, year);
    for (int dayOfMonth = 1; dayOfMonth <= days; ++dayOfMonth) {
        const wxDateTime day(wxDateTime::wxDateTime_t(dayOfMonth), month, year);
        const HolidayInfo& holiday = GetHoliday(day);
        const int weekday = int(day.GetWeekDay());
        const bool weekend = weekday == 0 || weekday == 6;
        // The weekend test comes first, so a regional holiday on a Sunday is red, not magenta.
        block.SetColour(weekend || holiday.kind == 2 ? kRed
                        : holiday.kind == 1          ? kMagenta
                                                     : kBlack);

        block.hAlign = TextBlock::kLeft;
        block.SetText(wxString::Format("%i", dayOfMonth));
        block.DrawInRect(context, wxRect(x, y, page.width, rowHeight), rowLayout);
        block.SetText(wxS(" | "));
        block.DrawInRect(context, wxRect(x + u, y, page.width, rowHeight), rowLayout);
        block.SetText(GetShortWeekdayName(weekday).Lower());
        block.DrawInRect(context, wxRect(x + u * 3 / 2, y, page.width, rowHeight), rowLayout);

        if (holiday.kind == 1 || holiday.kind == 2) {
            block.hAlign = TextBlock::kRight;
            block.SetText(holiday.name.Lower());
            // The box starts one page width left of the right margin, so the right-aligned name
            // ends at area.x + area.width - u, where the row line ends too.
            block.DrawInRect(context,
                             wxRect(x + area.width - 2 * u - page.width, y, page.width, rowHeight),
                             rowLayout);
        }
        // The 1st is labelled on any weekday, because the Monday of its week may lie in the month
        // before.
        if (dayOfMonth == 1 || weekday == 1) {
            block.SetColour(kWeekText);
            block.hAlign = TextBlock::kLeft;
            block.SetText(wxString::Format("/ KW %i", WeekNumber(day)));
            block.DrawInRect(context, wxRect(x + u * 5 / 2, y, page.width, rowHeight), rowLayout);
        }

        // y moves on before the line is drawn, so the line closes the row just written and the
        // last day gets one as well.
        y += rowHeight;
        SetThinPen(context, kRowLine);
        context.DrawLine(wxPoint(x, y), wxPoint(x + area.width - 2 * u, y));
        SetThinPen(context, kNone);
    }
    return true;
}
