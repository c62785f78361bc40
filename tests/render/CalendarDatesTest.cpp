// The calendar dates run in Europe/Berlin (BerlinTimeZone.cpp).
#include "render/CalendarDates.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();

wxDateTime At(int day, int monthIndex, int year, int hour = 12, int minute = 0)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day),
                      static_cast<wxDateTime::Month>(monthIndex), year,
                      static_cast<wxDateTime::wxDateTime_t>(hour),
                      static_cast<wxDateTime::wxDateTime_t>(minute));
}

// The same calendar day `days` later, at the given local time.
wxDateTime DaysLater(const wxDateTime& date, int days, int hour = 12, int minute = 0)
{
    const wxDateTime::Tm tm = date.Add(wxDateSpan::Days(days)).GetTm();
    return At(tm.mday, tm.mon, tm.year, hour, minute);
}

int EntryOf(const HolidayInfo& info)
{
    return static_cast<int>(&info - HolidayTable);
}

// Easter Sunday by the anonymous Gregorian algorithm (Meeus/Jones/Butcher),
// independent of the formula the code uses.
wxDateTime AnonymousGregorianEaster(int year)
{
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31; // 3 = March
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return At(day, month - 1, year);
}

void ExpectMidnightFirst(const wxDateTime& date, int monthIndex, int year)
{
    ASSERT_TRUE(date.IsValid());
    const wxDateTime::Tm tm = date.GetTm();
    EXPECT_EQ(tm.mday, 1);
    EXPECT_EQ(tm.mon, monthIndex);
    EXPECT_EQ(tm.year, year);
    EXPECT_EQ(tm.hour, 0);
    EXPECT_EQ(tm.min, 0);
    EXPECT_EQ(tm.sec, 0);
    EXPECT_EQ(tm.msec, 0);
}

TEST(CalendarDatesTest, FirstOfMonthMovesWholeYears)
{
    struct Case {
        int32_t month;
        int32_t year;
        int monthIndex;
        int expectedYear;
    };
    const Case kCases[] = {
        {13, 2024, 0, 2025}, {12, 2024, 11, 2024}, {25, 2024, 0, 2026},
        {0, 2024, 11, 2023}, {-11, 2024, 0, 2023}, {-12, 2024, 11, 2022},
        {1, 2024, 0, 2024},  {3, 2021, 2, 2021},   {-23, 2024, 0, 2022},
        {1, 1, 0, 1},        {12, 9999, 11, 9999}, {10 + 12 * 5000, 1, 9, 5001},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.year);
        ExpectMidnightFirst(GetFirstOfMonth(c.month, c.year), c.monthIndex, c.expectedYear);
    }
}

TEST(CalendarDatesTest, FirstOfMonthOutsideTheCalendarYearsIsInvalid)
{
    // Book options are any number: a year the calendar cannot show, and
    // extreme month numbers, give an invalid date at once (no loop of years,
    // no overflow, no assertion).
    const int32_t kCases[][2] = {
        {13, 9999}, {0, 1},          {1, 0},         {1, -5},        {1, 10000},
        {kMaxInt, 2024}, {kMinInt, 2024}, {kMaxInt, kMaxInt}, {kMinInt, kMinInt},
        {1, kMaxInt}, {1, kMinInt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c[0] << "/" << c[1]);
        EXPECT_FALSE(GetFirstOfMonth(c[0], c[1]).IsValid());
    }
    // A huge month number that lands back inside the range still works.
    ExpectMidnightFirst(GetFirstOfMonth(kMaxInt, -178956969), 6, 1);
    EXPECT_EQ(&GetHoliday(wxDateTime()), &HolidayTable[0]);
}

TEST(CalendarDatesTest, MonthAndWeekdayIndexesAreNonNegativeResidues)
{
    const int32_t kMonths[][2] = {
        {1, 0}, {12, 11}, {13, 0}, {24, 11}, {25, 0},
        // Below 1 the plain remainder would be negative and index outside
        // the name tables.
        {0, 11}, {-1, 10}, {-11, 0}, {-12, 11}, {kMinInt, 3}, {kMaxInt, 6},
    };
    for (const auto& c : kMonths)
        EXPECT_EQ(ToMonthIndex(c[0]), c[1]) << c[0];

    const int32_t kDays[][2] = {{0, 0}, {6, 6}, {7, 0}, {15, 1}, {-1, 6}, {-7, 0}, {kMinInt, 5}};
    for (const auto& c : kDays)
        EXPECT_EQ(ToWeekdayIndex(c[0]), c[1]) << c[0];
}

TEST(CalendarDatesTest, NamesByIndexAndEmptyOutsideTheTables)
{
    EXPECT_EQ(GetMonthName(0), "Januar");
    EXPECT_EQ(GetMonthName(2), wxString(L"März"));
    EXPECT_EQ(GetMonthName(11), "Dezember");
    EXPECT_EQ(GetShortMonthName(2), wxString(L"Mär"));
    EXPECT_EQ(GetShortMonthName(9), "Okt");
    EXPECT_EQ(GetWeekdayName(0), "Sonntag");
    EXPECT_EQ(GetWeekdayName(6), "Samstag");
    EXPECT_EQ(GetShortWeekdayName(1), "Mo");
    EXPECT_EQ(GetShortWeekdayName(3), "Mi");

    // The weekday tables start with Sunday, as the date type numbers them.
    EXPECT_EQ(GetWeekdayName(At(6, wxDateTime::Jan, 2021).GetWeekDay()), "Mittwoch");

    for (int32_t index : {-1, 12, kMinInt, kMaxInt}) {
        EXPECT_TRUE(GetMonthName(index).empty()) << index;
        EXPECT_TRUE(GetShortMonthName(index).empty()) << index;
    }
    for (int32_t index : {-1, 7, kMinInt, kMaxInt}) {
        EXPECT_TRUE(GetWeekdayName(index).empty()) << index;
        EXPECT_TRUE(GetShortWeekdayName(index).empty()) << index;
    }

    // The product title names the start month from a month option read from
    // the book file: a negative option still names a month.
    EXPECT_EQ(GetMonthName(ToMonthIndex(-5 + 1)), "August");
}

TEST(CalendarDatesTest, HolidayTableEntries)
{
    struct Case {
        int day;
        int monthIndex;
        int year;
        int entry;
        const wchar_t* name;
        int kind;
    };
    const Case kCases[] = {
        // Easter 2024 is 31 March.
        {29, 2, 2024, 6, L"Karfreitag", 2},
        {31, 2, 2024, 0, L"", 0},
        {1, 3, 2024, 7, L"Ostermontag", 2},
        {9, 4, 2024, 8, L"Christi Himmelfahrt", 2},
        {19, 4, 2024, 0, L"", 0}, // Whit Sunday
        {20, 4, 2024, 9, L"Pfingstmontag", 2},
        {30, 4, 2024, 11, L"Fronleichnam", 1},
        // Ascension 2008 falls on 1 May: the fixed date wins.
        {1, 4, 2008, 2, L"Maifeiertag", 2},
        {1, 0, 2024, 1, L"Neujahr", 2},
        {6, 0, 2024, 10, L"Heilige Drei Könige", 1},
        {15, 7, 2024, 12, L"Mariä Himmelfahrt", 1},
        {3, 9, 2024, 3, L"Tag der Deutschen Einheit", 2},
        {31, 9, 2024, 13, L"Reformationstag", 1},
        {1, 10, 2024, 14, L"Allerheiligen", 1},
        {24, 11, 2024, 0, L"", 0},
        {25, 11, 2024, 4, L"1. Weihnachtstag", 2},
        {26, 11, 2024, 5, L"2. Weihnachtstag", 2},
        {31, 11, 2024, 0, L"", 0},
        {16, 10, 2022, 15, L"Buß- und Bettag", 1},
        {22, 10, 2023, 15, L"Buß- und Bettag", 1},
        {20, 10, 2024, 15, L"Buß- und Bettag", 1},
        // Wednesdays on the 15th and 23rd are outside the week it may fall in.
        {15, 10, 2023, 0, L"", 0},
        {23, 10, 2022, 0, L"", 0},
        {13, 10, 2024, 0, L"", 0},
        {21, 10, 2024, 0, L"", 0},
        // Years outside the time_t range are computed without the C library.
        {26, 2, 2100, 6, L"Karfreitag", 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.day << "." << c.monthIndex + 1 << "." << c.year);
        const HolidayInfo& info = GetHoliday(At(c.day, c.monthIndex, c.year));
        EXPECT_EQ(EntryOf(info), c.entry);
        EXPECT_EQ(info.name, wxString(c.name));
        EXPECT_EQ(info.kind, c.kind);
    }
    // Fixed dates hold in every year, in and outside the time_t range.
    for (int year : {1600, 1969, 2038, 2500, 9999}) {
        EXPECT_EQ(EntryOf(GetHoliday(At(3, wxDateTime::Oct, year))), 3) << year;
        EXPECT_EQ(EntryOf(GetHoliday(At(24, wxDateTime::Dec, year))), 0) << year;
    }
}

TEST(CalendarDatesTest, EasterMatchesTheAnonymousGregorianAlgorithm)
{
    for (int year = 1583; year <= 2500; ++year) {
        SCOPED_TRACE(year);
        const wxDateTime easter = AnonymousGregorianEaster(year);
        EXPECT_EQ(EntryOf(GetHoliday(DaysLater(easter, -3))), 0);
        ASSERT_EQ(EntryOf(GetHoliday(DaysLater(easter, -2))), 6);
        EXPECT_EQ(EntryOf(GetHoliday(DaysLater(easter, -1))), 0);
        EXPECT_EQ(EntryOf(GetHoliday(easter)), 0);
        EXPECT_EQ(EntryOf(GetHoliday(DaysLater(easter, 1))), 7);
        EXPECT_EQ(EntryOf(GetHoliday(DaysLater(easter, 2))), 0);
        const wxDateTime ascension = DaysLater(easter, 39);
        const bool firstOfMay = ascension.GetMonth() == wxDateTime::May && ascension.GetDay() == 1;
        EXPECT_EQ(EntryOf(GetHoliday(ascension)), firstOfMay ? 2 : 8);
        EXPECT_EQ(EntryOf(GetHoliday(DaysLater(easter, 50))), 9);
        EXPECT_EQ(EntryOf(GetHoliday(DaysLater(easter, 60))), 11);
    }
}

TEST(CalendarDatesTest, JudgedByTheLocalDay)
{
    // 00:30 on 1 January in Berlin is still 31 December in UTC.
    const wxDateTime newYear = At(1, wxDateTime::Jan, 2024, 0, 30);
    ASSERT_EQ(newYear.GetDay(wxDateTime::UTC), 31);
    EXPECT_EQ(EntryOf(GetHoliday(newYear)), 1);
    // 00:30 on 27 December is 26 December in UTC: no holiday locally.
    const wxDateTime afterChristmas = At(27, wxDateTime::Dec, 2024, 0, 30);
    ASSERT_EQ(afterChristmas.GetDay(wxDateTime::UTC), 26);
    EXPECT_EQ(EntryOf(GetHoliday(afterChristmas)), 0);
    // The same in summer time (UTC+2), late on the evening before.
    EXPECT_EQ(EntryOf(GetHoliday(At(2, wxDateTime::Oct, 2024, 23, 59))), 0);
    EXPECT_EQ(EntryOf(GetHoliday(At(3, wxDateTime::Oct, 2024, 1, 0))), 3);
    // Buß- und Bettag reads the local weekday: 00:30 on Wednesday 20 November
    // is a Tuesday in UTC.
    EXPECT_EQ(EntryOf(GetHoliday(At(20, wxDateTime::Nov, 2024, 0, 30))), 15);
}

TEST(CalendarDatesTest, EasterDaysAfterTheSpringSwitchAreWholeCalendarDays)
{
    // Counted from 1 March, most Easter-based days lie after the switch to
    // summer time, across a day of 23 hours. Each must cover its whole
    // calendar day, from 00:00 to 23:59, and the days around it not.
    const int kOffsets[] = {-2, 1, 39, 50, 60};
    for (int year = 1996; year <= 2037; ++year) {
        const wxDateTime easter = AnonymousGregorianEaster(year);
        for (int offset : kOffsets) {
            SCOPED_TRACE(testing::Message() << year << " Easter" << (offset > 0 ? "+" : "") << offset);
            const int entry = EntryOf(GetHoliday(DaysLater(easter, offset)));
            ASSERT_NE(entry, 0);
            EXPECT_EQ(EntryOf(GetHoliday(DaysLater(easter, offset, 0, 0))), entry);
            EXPECT_EQ(EntryOf(GetHoliday(DaysLater(easter, offset, 23, 59))), entry);
            EXPECT_NE(EntryOf(GetHoliday(DaysLater(easter, offset - 1, 23, 59))), entry);
            EXPECT_NE(EntryOf(GetHoliday(DaysLater(easter, offset + 1, 0, 0))), entry);
        }
    }
}

} // namespace
