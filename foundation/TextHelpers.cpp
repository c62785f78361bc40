#include "foundation/TextHelpers.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

bool IsAsciiDigit(wxUniChar::value_type c)
{
    return c >= '0' && c <= '9';
}

bool IsAsciiAlphanumeric(wxUniChar::value_type c)
{
    return IsAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The one case mapping of the program: glibc's built-in C.UTF-8 locale,
// whatever locale the process runs in (CI runs in "C", which maps ASCII
// only).
locale_t CaseLocale()
{
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

wchar_t UpperOf(wchar_t c)
{
    const locale_t locale = CaseLocale();
    if (locale != static_cast<locale_t>(nullptr))
        return static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), locale));
    // Without that locale: ASCII and Latin-1.
    if ((c >= L'a' && c <= L'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    return c;
}

wchar_t LowerOf(wchar_t c)
{
    if (c < 0x80) // the common case, without a call into the C library
        return (c >= L'A' && c <= L'Z') ? c + 0x20 : c;
    const locale_t locale = CaseLocale();
    if (locale != static_cast<locale_t>(nullptr))
        return static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), locale));
    if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if (c == 0x178)
        return 0xFF;
    return c;
}

// Code units that the natural order passes over: controls, blank, ASCII
// punctuation, the second control range and the no-break space.
bool IsSeparator(uint32_t c)
{
    return c <= 47 || (c >= 58 && c <= 63) || (c >= 91 && c <= 96) || (c >= 123 && c <= 160);
}

// A difference of two codes or lengths as a 32-bit result with its sign kept.
int32_t Difference(int64_t a, int64_t b)
{
    const int64_t d = a - b;
    if (d > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (d < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(d);
}

struct Composition {
    wchar_t mark;
    const wchar_t* bases;
    const wchar_t* composed; // composed[i] is bases[i] with the mark
};

// Every pair whose Unicode canonical composition lies in U+00C0..U+00FF.
const Composition kCompositions[] = {
    {0x0300, L"AEIOUaeiou", L"\u00C0\u00C8\u00CC\u00D2\u00D9\u00E0\u00E8\u00EC\u00F2\u00F9"},
    {0x0301, L"AEIOUYaeiouy",
     L"\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD\u00E1\u00E9\u00ED\u00F3\u00FA\u00FD"},
    {0x0302, L"AEIOUaeiou", L"\u00C2\u00CA\u00CE\u00D4\u00DB\u00E2\u00EA\u00EE\u00F4\u00FB"},
    {0x0303, L"ANOano", L"\u00C3\u00D1\u00D5\u00E3\u00F1\u00F5"},
    {0x0308, L"AEIOUaeiouy", L"\u00C4\u00CB\u00CF\u00D6\u00DC\u00E4\u00EB\u00EF\u00F6\u00FC\u00FF"},
    {0x030A, L"Aa", L"\u00C5\u00E5"},
    {0x0327, L"Cc", L"\u00C7\u00E7"},
};

// The precomposed letter for base + mark, or 0 when the pair does not compose.
wchar_t Compose(wchar_t base, wchar_t mark)
{
    if (base < 64 || base > 127)
        return 0;
    for (const Composition& entry : kCompositions) {
        if (entry.mark != mark)
            continue;
        for (size_t i = 0; entry.bases[i] != 0; ++i)
            if (entry.bases[i] == base)
                return entry.composed[i];
        return 0;
    }
    return 0;
}

// The IBAN value of a character (0..35), or -1 for a character that has none.
int IbanValue(wxUniChar::value_type c)
{
    if (IsAsciiDigit(c))
        return static_cast<int>(c - '0');
    if (c >= 'A' && c <= 'Z')
        return static_cast<int>(c - 'A') + 10;
    if (c >= 'a' && c <= 'z')
        return static_cast<int>(c - 'a') + 10;
    return -1;
}

// Appends the IBAN digits of every character of text[from, to).
void AppendIbanDigits(wxString& digits, const wxString& text, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i) {
        const int value = IbanValue(text[i].GetValue());
        if (value >= 10)
            digits += static_cast<wchar_t>(L'0' + value / 10);
        if (value >= 0)
            digits += static_cast<wchar_t>(L'0' + value % 10);
    }
}

} // namespace

wxString ToUpper(const wxString& text)
{
    wxString result(text);
    for (wxString::iterator it = result.begin(); it != result.end(); ++it)
        *it = UpperOf(static_cast<wchar_t>((*it).GetValue()));
    return result;
}

wxString ToLower(const wxString& text)
{
    std::wstring result(text.wc_str(), text.length());
    for (wchar_t& c : result)
        c = LowerOf(c);
    return wxString(result);
}

wxString KeepAlphanumeric(const wxString& text)
{
    wxString result;
    result.reserve(text.length());
    for (wxUniChar c : text)
        if (IsAsciiAlphanumeric(c.GetValue()))
            result += c;
    return result;
}

wxString IbanCharDigits(wxUniChar c)
{
    const int value = IbanValue(c.GetValue());
    if (value < 0)
        return wxString();
    char text[12];
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
    return wxString::FromAscii(text);
}

uint32_t Mod97(const wxString& digits)
{
    // Digit by digit, which gives the same remainder as reducing eight digits
    // at a time and needs no big numbers either.
    uint32_t remainder = 0;
    for (wxUniChar c : digits) {
        const wxUniChar::value_type v = c.GetValue();
        if (IsAsciiDigit(v))
            remainder = (remainder * 10 + (v - '0')) % 97;
    }
    return remainder;
}

bool IsValidIBAN(const wxString& text)
{
    const wxString iban = KeepAlphanumeric(text);
    if (iban.length() < 4)
        return false;
    wxString digits;
    AppendIbanDigits(digits, iban, 4, iban.length());
    AppendIbanDigits(digits, iban, 0, 4);
    return Mod97(digits) == 1;
}

wxString MakeIBAN(const wxString& text)
{
    const wxString iban = KeepAlphanumeric(text);
    if (iban.length() < 4)
        return wxString();
    wxString digits;
    AppendIbanDigits(digits, iban, 4, iban.length());
    AppendIbanDigits(digits, iban, 0, 2);
    const uint32_t check = 98 - (Mod97(digits) * 100) % 97;
    char checkText[12];
    std::snprintf(checkText, sizeof checkText, "%02u", static_cast<unsigned>(check));
    return iban.Left(2) + wxString::FromAscii(checkText) + iban.Mid(4);
}

int32_t CompareNatural(const wxString& a, const wxString& b)
{
    const size_t lengthA = a.length();
    const size_t lengthB = b.length();
    const int32_t byLength = Difference(static_cast<int64_t>(lengthA), static_cast<int64_t>(lengthB));
    if (lengthA == 0 || lengthB == 0)
        return byLength;
    const wchar_t* pa = a.wc_str();
    const wchar_t* pb = b.wc_str();
    size_t i = 0;
    size_t j = 0;
    for (;;) {
        // A separator in the last position is compared like any character.
        while (IsSeparator(static_cast<uint32_t>(pa[i])) && i + 1 < lengthA)
            ++i;
        while (IsSeparator(static_cast<uint32_t>(pb[j])) && j + 1 < lengthB)
            ++j;
        const wchar_t ca = pa[i];
        const wchar_t cb = pb[j];
        if (IsAsciiDigit(ca)) {
            if (!IsAsciiDigit(cb))
                return Difference(ca, cb);
            // Unsigned arithmetic: long runs wrap, as documented.
            uint32_t numberA = 0;
            uint32_t numberB = 0;
            for (; i < lengthA && IsAsciiDigit(pa[i]); ++i)
                numberA = numberA * 10u + static_cast<uint32_t>(pa[i] - '0');
            for (; j < lengthB && IsAsciiDigit(pb[j]); ++j)
                numberB = numberB * 10u + static_cast<uint32_t>(pb[j] - '0');
            if (numberA != numberB)
                return numberA < numberB ? -1 : 1;
        } else {
            if (ca != cb)
                return Difference(ca, cb);
            ++i;
            ++j;
        }
        if (i >= lengthA || j >= lengthB)
            return byLength;
    }
}

wxString ComposeDiacritics(const wxString& text)
{
    const size_t length = text.length();
    if (length < 2)
        return text;
    const wchar_t* p = text.wc_str();
    wxString result;
    result.reserve(length);
    wchar_t pending = p[0];
    bool hasPending = true;
    for (size_t i = 1; i < length; ++i) {
        const wchar_t c = p[i];
        if (!hasPending) {
            pending = c;
            hasPending = true;
            continue;
        }
        const wchar_t composed = Compose(pending, c);
        if (composed != 0) {
            // The mark is used up; a composed letter is never composed again.
            result += composed;
            hasPending = false;
        } else {
            result += pending;
            pending = c;
        }
    }
    if (hasPending)
        result += pending;
    return result;
}

namespace {

// Lower case of the letters of Latin-1, Latin Extended-A, Greek and Cyrillic,
// the scripts of the lab's customers, fixed here rather than taken from the
// C library, whose mapping follows the process locale (ASCII only in "C").
uint32_t LowerCase(uint32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    if (c == 0x130)
        return 'i';
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c % 2 == 0) ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x178)
        return 0xFF;
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 37;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 63;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 32;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;
    if (c == 0x1E9E)
        return 0xDF;
    return c;
}

} // namespace

bool StringsEqual(const wxString& a, const wxString& b)
{
    if (a.length() != b.length())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        const uint32_t x = static_cast<uint32_t>((*i).GetValue());
        const uint32_t y = static_cast<uint32_t>((*j).GetValue());
        if (x != y && LowerCase(x) != LowerCase(y))
            return false;
    }
    return true;
}
