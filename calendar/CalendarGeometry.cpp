/*
 * Plain arithmetic that turns layout sizes, the book's month numbers and weekdays into pixels,
 * dates and grid cells; nothing here keeps state.
 */
#include "calendar/CalendarGeometry.h"

#include "foundation/Arithmetic.h"
#include "render/CalendarDates.h"
#include "render/RectHelpers.h"

#include <limits>

int32_t CentimetrePixels(int32_t dpi, double scale)
{
    return MulDivRound(dpi, scale, 2.54);
}

wxDateTime GetCalendarMonth(int32_t monthOption, int32_t monthOffset, int32_t year)
{
    const int64_t monthNumber = int64_t{monthOption} + monthOffset;
    if (monthNumber < std::numeric_limits<int32_t>::min() ||
        monthNumber > std::numeric_limits<int32_t>::max())
        return wxDateTime();
    return GetFirstOfMonth(static_cast<int32_t>(monthNumber), year);
}

wxRect CalendarEditorBox(const wxRect& offered, const wxSize& page, const wxSize& outer)
{
    const wxRect tallPage(0, 0, page.x, static_cast<int>(int64_t{page.y} * 14 / 10));
    wxRect box;
    FitRect(tallPage, offered, &box, 0);
    // The height comes from the fitted width, so it is set before the width is widened; the other
    // order would make a widened box taller as well.
    box.height = MulDivRound(box.width, outer.y, outer.x);
    if (box.width < offered.width)
        box.width = offered.width;
    return box;
}

wxRect CalendarPageRect(const wxRect& drawn, const wxSize& page, int32_t centimetre)
{
    wxRect rect;
    FitRect(wxRect(wxPoint(0, 0), page), drawn, &rect, 0);
    rect.y += MulDivRound(centimetre, 12, 10);
    return rect;
}

wxPoint MonthGridCell(int32_t day, int32_t firstWeekday)
{
    // Monday is column 0, Sunday column 6.
    const int32_t firstColumn = (ToWeekdayIndex(firstWeekday) + 6) % 7;
    // With the 1st on a Sunday firstColumn is 6: day 2 has place 7, column 0 of row 1, and day 31
    // has place 36 in row 5, so a month can need six rows.
    const int64_t place = int64_t{day} - 1 + firstColumn;
    return wxPoint(static_cast<int>(place % 7), static_cast<int>(place / 7));
}
