/*
 * Turns booleans, dates, times and 32-bit numbers into XML text and back. The date functions go
 * through ParseWithFormat or FormatWith with a format from the header. The number parsers share
 * ReadNumber, which collects sign and magnitude in 64 bits and leaves the range check to each
 * caller. Unusable input comes back as false, 0 or the invalid date-time.
 */
#include "foundation/XMLValues.h"

#include <cstdio>
#include <limits>

namespace {

wxDateTime ParseWithFormat(const wxString& text, const wchar_t* format)
{
    wxDateTime result;
    // ParseFormat reports here where matching stopped. It is not compared with the end of the
    // text, which is why trailing characters are accepted.
    wxString::const_iterator end;
    if (!result.ParseFormat(text, format, &end))
        return wxInvalidDateTime;
    return result;
}

wxString FormatWith(const wxDateTime& value, const wchar_t* format)
{
    // wx asserts on formatting an invalid date-time; a missing date is
    // written as nothing instead.
    if (!value.IsValid())
        return wxString();
    return value.Format(format, wxDateTime::Local);
}

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

// Reads sign and digits as ParseLong/ParseULong describe. `magnitude` is set
// to the digits' value, capped just above the unsigned 32-bit range.
bool ReadNumber(const wxString& text, bool& negative, uint64_t& magnitude)
{
    const wchar_t* p = text.wc_str();
    const wchar_t* end = p + text.length();
    while (p < end && IsBlank(*p))
        ++p;
    negative = false;
    if (p < end && (*p == L'+' || *p == L'-')) {
        negative = *p == L'-';
        ++p;
    }
    // The cap, 4294967296, is out of range for both callers, yet small enough that ten times it
    // fits easily in 64 bits. However many digits follow, the product cannot overflow and the
    // result stays out of range.
    constexpr uint64_t kCap = uint64_t(std::numeric_limits<uint32_t>::max()) + 1;
    magnitude = 0;
    bool any = false;
    for (; p < end && *p >= L'0' && *p <= L'9'; ++p) {
        any = true;
        magnitude = magnitude * 10 + static_cast<uint64_t>(*p - L'0');
        if (magnitude > kCap)
            magnitude = kCap;
    }
    return any;
}

} // namespace

bool ParseBool(const wxString& text)
{
    return text == L"1" || text == kXMLTrue || text == L"yes";
}

wxString FormatBool(bool value)
{
    return value ? kXMLTrue : kXMLFalse;
}

wxDateTime ParseDate(const wxString& text)
{
    return ParseWithFormat(text, kXMLDateFormat);
}

wxDateTime ParseTime(const wxString& text)
{
    return ParseWithFormat(text, kXMLTimeFormat);
}

wxDateTime ParseDateTime(const wxString& text)
{
    return ParseWithFormat(text, kXMLDateTimeFormat);
}

wxString FormatDate(const wxDateTime& value)
{
    return FormatWith(value, kXMLDateFormat);
}

wxString FormatTime(const wxDateTime& value)
{
    return FormatWith(value, kXMLTimeFormat);
}

wxString FormatDateTime(const wxDateTime& value)
{
    return FormatWith(value, kXMLDateTimeFormat);
}

int32_t ParseLong(const wxString& text)
{
    bool negative;
    uint64_t magnitude;
    if (!ReadNumber(text, negative, magnitude))
        return 0;
    if (negative) {
        // The negative side reaches one further: 2147483648 passes here and gives -2147483648. It
        // is negated in 64 bits because that magnitude does not fit int32_t.
        if (magnitude > uint64_t(std::numeric_limits<int32_t>::max()) + 1)
            return 0;
        return static_cast<int32_t>(-static_cast<int64_t>(magnitude));
    }
    if (magnitude > uint64_t(std::numeric_limits<int32_t>::max()))
        return 0;
    return static_cast<int32_t>(magnitude);
}

uint32_t ParseULong(const wxString& text)
{
    bool negative;
    uint64_t magnitude;
    if (!ReadNumber(text, negative, magnitude))
        return 0;
    if (magnitude > std::numeric_limits<uint32_t>::max())
        return 0;
    const auto value = static_cast<uint32_t>(magnitude);
    // The range was checked on the magnitude alone, so "-4294967295" gives 1 while "-4294967296"
    // gives 0.
    return negative ? 0u - value : value;
}

wxString FormatULong(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
    return wxString::FromAscii(text);
}

wxString FormatInt(int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return wxString::FromAscii(text);
}
