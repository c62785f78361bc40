// The registry of the eight calendar styles: one prototype per style name
// under the category "calendar" of the object directory. Start-up calls
// RegisterCalendarRenderers once; the calendar work mode finds a style by
// its layout variant's module name and draws with clones of it, never with
// the prototype itself.
//
//   "cal1"  list of days                  "cal5"  strip of days, base size 64
//   "cal2"  strip of days, base size 30   "cal6"  planner
//   "cal3"  strip of days, base size 46   "cal7"  strip of days, base size 33
//   "cal4"  strip of days, base size 50   "cal8"  month grid
#pragma once

#include <wx/string.h>

class CalendarDecorator;

extern const wxString kCalendarCategory; // "calendar"

// Creates and registers the eight prototypes, "cal1" to "cal8" in order.
// Only the first call does anything. The prototypes live until the process
// ends. GUI thread, during start-up.
void RegisterCalendarRenderers();

// The prototype registered under `name` (exact, case-sensitive), or null
// when there is none or the object found is no calendar style.
CalendarDecorator* FindCalendarRenderer(const wxString& name);
