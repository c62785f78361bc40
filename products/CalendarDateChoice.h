// The year and start-month boxes of the two calendar wizard pages (the form
// page and the picture page): the ten years offered from today's date, the
// twelve month names, and storing the choice on the new calendar's root.
#pragma once

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/gdicmn.h>

#include <functional>

class BookRoot;
class wxComboBox;
class wxWindow;

// Today's date for the year lists; tests set their own. An empty clock
// brings back the system's. Answers the one replaced.
using CalendarClock = std::function<wxDateTime()>;
CalendarClock SetCalendarClockForTesting(CalendarClock clock);

// Ten years, "%i": from the current year through June, from the next one
// from July on (a calendar bought late in the year is for the next).
wxArrayString GetCalendarYears(const wxDateTime& today);

// The window ids of the two boxes.
constexpr int kYearBoxId = 6000;
constexpr int kMonthBoxId = 6001;

// The read-only year box (kYearBoxId), nothing chosen, with the years of the
// clock's today, and the read-only month box (kMonthBoxId) showing "Januar";
// both named "comboBox", at their minimum size.
wxComboBox* CreateYearBox(wxWindow* parent, const wxPoint& position = wxDefaultPosition);
wxComboBox* CreateMonthBox(wxWindow* parent, const wxPoint& position = wxDefaultPosition);

// The chosen year's text; empty while none is chosen. Read from the
// selection, so a read-only box answers the same on every toolkit.
wxString GetChosenYear(const wxComboBox& yearBox);
// The year (decimal) and the month box's index (0 when none) as the root's
// year and start month.
void StoreCalendarDate(BookRoot& root, const wxString& year, const wxComboBox& monthBox);
