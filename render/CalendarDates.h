// The German calendar vocabulary and the small date arithmetic that the
// calendar products share: month and weekday names, month numbers that run
// past December or before January, the first day of such a month, and the
// German public holidays. Used by the calendar styles, the calendar wizard
// pages, the product title and the month legend.
//
// Numbering: a month number is 1 = January ... 12 = December and may run on
// into later years (13 = January of the next year) or back into earlier ones
// (0 = December of the previous year); a month index is 0 = January ...
// 11 = December; a weekday number is 0 = Sunday ... 6 = Saturday. Every
// calendar field of a date is read in the local time zone (TZ).
//
// The tables are built during static initialisation and never change, so
// every function here may be called from any thread; none allocates. Do not
// call them from another file's static initialiser.
#pragma once

#include <cstdint>

#include <wx/datetime.h>
#include <wx/string.h>

// One entry of the holiday table.
struct HolidayInfo {
    wxString name; // German name; empty for the no-holiday entry
    int32_t kind;  // 0 no holiday, 1 regional holiday, 2 nationwide holiday
};

constexpr int32_t kHolidayCount = 16;

// Entry 0 is the no-holiday entry. GetHoliday hands out references into this
// table, valid for the life of the program.
extern const HolidayInfo HolidayTable[kHolidayCount];

// The years a calendar date may have. Book files can name any year; outside
// this range GetFirstOfMonth gives an invalid date and callers draw nothing.
constexpr int32_t kFirstCalendarYear = 1;
constexpr int32_t kLastCalendarYear = 9999;

// "Januar" ... "Dezember" and "Jan" ... "Dez" by month index; the empty text
// for an index outside 0..11 (month options come from book files).
const wxString& GetMonthName(int32_t monthIndex);
const wxString& GetShortMonthName(int32_t monthIndex);
// "Sonntag" ... "Samstag" and "So" ... "Sa" by weekday number; the empty
// text for a number outside 0..6.
const wxString& GetWeekdayName(int32_t weekday);
const wxString& GetShortWeekdayName(int32_t weekday);

// The month index of a month number: (number - 1) mod 12 as the non-negative
// residue, so 1 -> 0, 12 -> 11, 13 -> 0, 0 -> 11, -11 -> 0.
int32_t ToMonthIndex(int32_t monthNumber);
// A day number mod 7 as the non-negative residue: a weekday number 0..6.
int32_t ToWeekdayIndex(int32_t dayNumber);

// Day 1 of the month at 00:00:00.000 local time, after the month number has
// been moved into 1..12 by whole years: (13, 2024) is 1 January 2025,
// (0, 2024) 1 December 2023, (-12, 2024) 1 December 2022. An invalid date
// (IsValid() false) when the resulting year lies outside
// kFirstCalendarYear..kLastCalendarYear.
wxDateTime GetFirstOfMonth(int32_t monthNumber, int32_t year);

// The holiday table entry of the date's local calendar day; entry 0 when the
// day is no holiday or the date is invalid. Fixed dates win over the
// Easter-based ones (1 May stays "Maifeiertag" when Ascension falls on it).
const HolidayInfo& GetHoliday(const wxDateTime& date);
