/*
 * Fills the year and month boxes and reads the choice back for the new calendar. The years start
 * from a clock that can be replaced; the months are added in calendar order, so the index of a
 * selection can be stored as the start month without conversion.
 */
#include "products/CalendarDateChoice.h"

#include "model/BookRoot.h"
#include "render/CalendarDates.h"

#include <wx/combobox.h>

#include <algorithm>

namespace {

CalendarClock& Clock()
{
    // A static inside the function is made on first use, so the clock exists whenever it is set or
    // read.
    static CalendarClock clock;
    return clock;
}

wxDateTime Today()
{
    return Clock() ? Clock()() : wxDateTime::Now();
}

} // namespace

CalendarClock SetCalendarClockForTesting(CalendarClock clock)
{
    CalendarClock previous = std::move(Clock());
    Clock() = std::move(clock);
    return previous;
}

wxArrayString GetCalendarYears(const wxDateTime& today)
{
    // A day in June 2030 gives 2030 to 2039, a day in July 2030 gives 2031 to 2040.
    const int first = today.GetYear() + (today.GetMonth() <= wxDateTime::Jun ? 0 : 1);
    wxArrayString years;
    for (int year = first; year < first + 10; ++year)
        years.Add(wxString::Format(L"%i", year));
    return years;
}

wxComboBox* CreateYearBox(wxWindow* parent, const wxPoint& position)
{
    auto* box = new wxComboBox(parent, kYearBoxId, wxString(), position, wxDefaultSize,
                               GetCalendarYears(Today()), wxCB_READONLY,
                               wxDefaultValidator, L"comboBox");
    box->SetSize(box->GetMinSize());
    return box;
}

wxComboBox* CreateMonthBox(wxWindow* parent, const wxPoint& position)
{
    wxArrayString months;
    for (int number = 1; number <= 12; ++number)
        months.Add(GetMonthName(ToMonthIndex(number)));
    auto* box = new wxComboBox(parent, kMonthBoxId, months[0], position, wxDefaultSize, months,
                               wxCB_READONLY, wxDefaultValidator, L"comboBox");
    box->SetSize(box->GetMinSize());
    return box;
}

wxString GetChosenYear(const wxComboBox& yearBox)
{
    const int chosen = yearBox.GetSelection();
    return chosen == wxNOT_FOUND ? wxString() : yearBox.GetString(unsigned(chosen));
}

void StoreCalendarDate(BookRoot& root, const wxString& year, const wxComboBox& monthBox)
{
    unsigned long number = 0;
    year.ToULong(&number, 10);
    root.SetYear(unsigned(number));
    // wxNOT_FOUND is -1 and would become a huge unsigned month, so it is raised to 0. March is
    // stored as 2.
    root.SetMonth(unsigned(std::max(monthBox.GetSelection(), 0)));
}
