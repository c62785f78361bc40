// The text forms of values in the program's XML files, shared by every
// reader and writer: booleans, dates, times, date-times and 32-bit numbers.
// All conversions are locale-free. Dates and times are local time.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>

inline constexpr wchar_t kXMLTrue[] = L"true";
inline constexpr wchar_t kXMLFalse[] = L"false";
inline constexpr wchar_t kXMLDateFormat[] = L"%Y-%m-%d";
inline constexpr wchar_t kXMLTimeFormat[] = L"%H:%M:%S";
inline constexpr wchar_t kXMLDateTimeFormat[] = L"%Y-%m-%dT%H:%M:%S";

// True exactly for "1", "true" and "yes" (case-sensitive).
bool ParseBool(const wxString& text);
wxString FormatBool(bool value);

// The format must match from the first character; anything after the matched
// part is ignored. Gives the invalid date-time when the text does not match.
// Fields the format lacks take wx's parser defaults (ParseDate: 00:00:00).
wxDateTime ParseDate(const wxString& text);
wxDateTime ParseTime(const wxString& text);
wxDateTime ParseDateTime(const wxString& text);

// The invalid date-time is written as the empty text.
wxString FormatDate(const wxDateTime& value);
wxString FormatTime(const wxDateTime& value);
wxString FormatDateTime(const wxDateTime& value);

// Base-10 numbers: leading white space and one sign are accepted, the longest
// run of digits counts and anything after it is ignored ("12abc" gives 12).
// No digit, or a value outside the 32-bit range, gives 0. ParseULong negates
// a leading minus in unsigned arithmetic: "-1" gives 4294967295.
int32_t ParseLong(const wxString& text);
uint32_t ParseULong(const wxString& text);

wxString FormatULong(uint32_t value);
wxString FormatInt(int32_t value);
