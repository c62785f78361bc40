#include "editor/MonthNameLegend.h"

#include "editor/NavigationStrategy.h"
#include "model/BookRoot.h"
#include "render/CalendarDates.h"

#include <cstdint>
#include <limits>

MonthNameLegend::MonthNameLegend(NavigationStrategy* navigation) : LegendStrategy(navigation) {}

wxString MonthNameLegend::GetLeftCaption()
{
    // Month and year come from the book file unbounded; a month number past
    // what a date can hold names no month.
    const int64_t month = int64_t(GetRoot()->GetMonth()) + GetNavigation()->GetCurrentView() + 1;
    const int64_t year = GetRoot()->GetYear();
    constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
    if (month > kMost || year > kMost)
        return wxString();
    const wxDateTime first = GetFirstOfMonth(int32_t(month), int32_t(year));
    if (!first.IsValid())
        return wxString();
    return GetMonthName(first.GetMonth(wxDateTime::Local));
}

wxString MonthNameLegend::GetCenterCaption()
{
    return wxString();
}

wxString MonthNameLegend::GetRightCaption()
{
    return wxString();
}
