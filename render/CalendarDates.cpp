#include "render/CalendarDates.h"

#include "foundation/EmptyText.h"

namespace {

// Wide literals: a narrow non-ASCII literal would turn into an empty
// wxString in the C locale.
const wxString MonthNames[12] = {
    L"Januar", L"Februar", L"März", L"April", L"Mai", L"Juni",
    L"Juli", L"August", L"September", L"Oktober", L"November", L"Dezember",
};
const wxString ShortMonthNames[12] = {
    L"Jan", L"Feb", L"Mär", L"Apr", L"Mai", L"Jun",
    L"Jul", L"Aug", L"Sep", L"Okt", L"Nov", L"Dez",
};
const wxString WeekdayNames[7] = {
    L"Sonntag", L"Montag", L"Dienstag", L"Mittwoch", L"Donnerstag", L"Freitag", L"Samstag",
};
const wxString ShortWeekdayNames[7] = {
    L"So", L"Mo", L"Di", L"Mi", L"Do", L"Fr", L"Sa",
};

template <size_t N>
const wxString& Lookup(const wxString (&table)[N], int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= N)
        return EmptyText;
    return table[index];
}

int64_t FloorMod(int64_t value, int64_t divisor)
{
    const int64_t r = value % divisor;
    return r < 0 ? r + divisor : r;
}

int64_t FloorDiv(int64_t value, int64_t divisor)
{
    return (value - FloorMod(value, divisor)) / divisor;
}

// Fixed-date holidays in the order they are tested: month index, day, entry.
struct FixedHoliday {
    int month;
    int day;
    int entry;
};
const FixedHoliday kFixedHolidays[] = {
    {0, 1, 1},   {0, 6, 10},  {4, 1, 2},    {7, 15, 12}, {9, 3, 3},
    {9, 31, 13}, {10, 1, 14}, {11, 25, 4},  {11, 26, 5},
};

// Easter-based holidays in the order they are tested: days after the one
// before (the first after Good Friday itself), and the entry.
struct MovableHoliday {
    int step;
    int entry;
};
const MovableHoliday kMovableHolidays[] = {
    {0, 6},  // Karfreitag, Easter - 2
    {3, 7},  // Ostermontag, Easter + 1
    {38, 8}, // Christi Himmelfahrt, Easter + 39
    {11, 9}, // Pfingstmontag, Easter + 50
    {10, 11} // Fronleichnam, Easter + 60
};

// Easter Sunday as a day of March (32 = 1 April), by Gauss's formula in its
// corrected form; gives the Gregorian date for every year from 1583 on.
int64_t EasterDayOfMarch(int64_t year)
{
    const int64_t k = year / 100;
    const int64_t q = (3 * k + 3) / 4;
    const int64_t m = 15 + q - (8 * k + 13) / 25;
    const int64_t s = 2 - q;
    const int64_t a = year % 19;
    const int64_t d = (19 * a + m) % 30;
    const int64_t r = d / 29 + (d / 28 - d / 29) * (a / 11);
    const int64_t fullMoon = 21 + d - r;
    const int64_t firstSunday = 7 - (year + year / 4 + s) % 7;
    return fullMoon + 7 - (fullMoon - firstSunday) % 7;
}

// Whole days from 1 March to the given day of March to July, -1 for any
// other month. These months have the same lengths in every year, so counting
// calendar days here needs no clock and no daylight-saving rules.
int DaysSinceFirstOfMarch(int monthIndex, int day)
{
    static const int kStartOfMonth[] = {0, 31, 61, 92, 122}; // March .. July
    if (monthIndex < 2 || monthIndex > 6)
        return -1;
    return kStartOfMonth[monthIndex - 2] + day - 1;
}

} // namespace

const HolidayInfo HolidayTable[kHolidayCount] = {
    {wxString(), 0},
    {L"Neujahr", 2},
    {L"Maifeiertag", 2},
    {L"Tag der Deutschen Einheit", 2},
    {L"1. Weihnachtstag", 2},
    {L"2. Weihnachtstag", 2},
    {L"Karfreitag", 2},
    {L"Ostermontag", 2},
    {L"Christi Himmelfahrt", 2},
    {L"Pfingstmontag", 2},
    {L"Heilige Drei Könige", 1},
    {L"Fronleichnam", 1},
    {L"Mariä Himmelfahrt", 1},
    {L"Reformationstag", 1},
    {L"Allerheiligen", 1},
    {L"Buß- und Bettag", 1},
};

const wxString& GetMonthName(int32_t monthIndex)
{
    return Lookup(MonthNames, monthIndex);
}

const wxString& GetShortMonthName(int32_t monthIndex)
{
    return Lookup(ShortMonthNames, monthIndex);
}

const wxString& GetWeekdayName(int32_t weekday)
{
    return Lookup(WeekdayNames, weekday);
}

const wxString& GetShortWeekdayName(int32_t weekday)
{
    return Lookup(ShortWeekdayNames, weekday);
}

int32_t ToMonthIndex(int32_t monthNumber)
{
    return static_cast<int32_t>(FloorMod(int64_t{monthNumber} - 1, 12));
}

int32_t ToWeekdayIndex(int32_t dayNumber)
{
    return static_cast<int32_t>(FloorMod(dayNumber, 7));
}

wxDateTime GetFirstOfMonth(int32_t monthNumber, int32_t year)
{
    // Normalised by division, not by a loop of whole years: the month number
    // comes from a book file and may be anything.
    const int64_t fromJanuary = int64_t{monthNumber} - 1;
    const int64_t fullYear = int64_t{year} + FloorDiv(fromJanuary, 12);
    if (fullYear < kFirstCalendarYear || fullYear > kLastCalendarYear)
        return wxDateTime();
    const auto month = static_cast<wxDateTime::Month>(FloorMod(fromJanuary, 12));
    return wxDateTime(1, month, static_cast<int>(fullYear));
}

const HolidayInfo& GetHoliday(const wxDateTime& date)
{
    if (!date.IsValid())
        return HolidayTable[0];
    wxDateTime::Tm local = date.GetTm(wxDateTime::Local); // GetWeekDay is not const
    const int day = local.mday;
    const int month = local.mon;
    const int year = local.year;

    for (const FixedHoliday& fixed : kFixedHolidays) {
        if (fixed.month == month && fixed.day == day)
            return HolidayTable[fixed.entry];
    }

    if (month == wxDateTime::Nov && day >= 16 && day <= 22 &&
        local.GetWeekDay() == wxDateTime::Wed)
        return HolidayTable[15];

    const int sinceMarch = DaysSinceFirstOfMarch(month, day);
    if (sinceMarch < 0 || year < kFirstCalendarYear)
        return HolidayTable[0];
    // Good Friday is Easter Sunday (a day of March) minus two, counted from
    // the 1st; every later candidate follows in whole calendar days.
    int64_t candidate = EasterDayOfMarch(year) - 3;
    for (const MovableHoliday& movable : kMovableHolidays) {
        candidate += movable.step;
        if (candidate == sinceMarch)
            return HolidayTable[movable.entry];
    }
    return HolidayTable[0];
}
