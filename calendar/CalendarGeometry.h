// Geometry that the calendar styles share and that needs no book model: the
// centimetre in device pixels, the month a page shows, the placement boxes
// of the list and planner styles, and the cells of the month grid.
// Sizes of the page layout are in layout units, rectangles in device pixels.
#pragma once

#include <cstdint>

#include <wx/datetime.h>
#include <wx/gdicmn.h>

// One centimetre in device pixels at `scale` device pixels per layout unit,
// with `dpi` layout units per inch, to the nearest pixel. 0 for a dpi or
// scale of 0, and whenever dpi x scale < 1.27 (tiny previews).
int32_t CentimetrePixels(int32_t dpi, double scale);

// Day 1 of the month that a calendar page shows: the book's month option (the
// month index of the first calendar month) plus the page's month offset, as
// a month number of `year` (so offset 1 is the start month, offset 0 the
// month before it). Invalid when the month lies outside the calendar years;
// the sum cannot overflow, whatever the book file says.
wxDateTime GetCalendarMonth(int32_t monthOption, int32_t monthOffset, int32_t year);

// The box that the editor view of the list and planner styles fits the
// layout's outer size into: the page made 40 % taller, fitted top-left into
// the offered rectangle, its height then set to the outer size's aspect
// ratio and its width widened to the offered width.
wxRect CalendarEditorBox(const wxRect& offered, const wxSize& page, const wxSize& outer);

// Where the page hangs in a placed calendar: the page size fitted top-left
// into the calendar's rectangle and moved down by 1.2 cm (`centimetre` is
// one centimetre in device pixels).
wxRect CalendarPageRect(const wxRect& drawn, const wxSize& page, int32_t centimetre);

// The cell of a day in a month grid of seven columns, Monday to Sunday:
// x the column 0..6, y the row from 0. `firstWeekday` is the weekday number
// (0 = Sunday) of the month's 1st; day counts from 1.
wxPoint MonthGridCell(int32_t day, int32_t firstWeekday);
