#include "records/CustomerTextHelpers.h"

#include <wx/regex.h>

namespace {

bool IsWhiteSpace(wxUniChar c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

bool IsDigit(wxUniChar c)
{
    return c >= L'0' && c <= L'9';
}

// wxRegEx runs on PCRE2 in the Debian build, whose syntax differs from POSIX
// extended syntax in two ways this pattern meets: inside a bracket
// expression a backslash escapes the next character (so "\/" would list only
// the slash), and "$" also matches before a final line feed. The compiled
// text therefore lists the backslash as "\\", which means a backslash in
// either syntax, and MatchesEmailAddressPattern refuses control characters
// before matching (no control character can match the pattern in either
// syntax, so the answers agree).
wxString CompiledEmailPattern()
{
    wxString pattern(kEmailAddressPattern);
    pattern.Replace(L"+\\/", L"+\\\\/", false);
    return pattern;
}

const wxRegEx& EmailRegEx()
{
    static const wxRegEx regEx(CompiledEmailPattern(), wxRE_DEFAULT);
    return regEx;
}

} // namespace

wxString TrimText(const wxString& text)
{
    size_t begin = 0;
    size_t end = text.length();
    while (begin < end && IsWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

wxString KeepDigits(const wxString& text)
{
    wxString digits;
    for (wxUniChar c : text) {
        if (IsDigit(c))
            digits += c;
    }
    return digits;
}

bool IsAllDigits(const wxString& text)
{
    if (text.empty())
        return false;
    for (wxUniChar c : text) {
        if (!IsDigit(c))
            return false;
    }
    return true;
}

bool PassesLuhnCheck(const wxString& text)
{
    int32_t total = 0;
    int32_t weight = 1;
    for (size_t i = text.length(); i > 0; --i) {
        const wxUniChar c = text[i - 1];
        if (!IsDigit(c))
            return false;
        const int32_t product = static_cast<int32_t>(c.GetValue() - L'0') * weight;
        total = (total + product / 10 + product % 10) % 10;
        weight = 3 - weight;
    }
    return total == 0;
}

bool MatchesEmailAddressPattern(const wxString& text)
{
    for (wxUniChar c : text) {
        if (c.GetValue() < 0x20 || c.GetValue() == 0x7F)
            return false;
    }
    const wxRegEx& regEx = EmailRegEx();
    return regEx.IsValid() && regEx.Matches(text);
}
