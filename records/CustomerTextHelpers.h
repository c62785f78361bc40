// How customer texts are cleaned and checked. The order pages and the
// customer-data reader clean every value they take (free texts trimmed,
// postcodes, telephone and card numbers reduced to digits); the records'
// IsValid rules use the checks. None depends on the process locale.
#pragma once

#include <wx/string.h>

// The text without white space at both ends. White space is exactly blank,
// tab, line feed, carriage return, vertical tab and form feed; anything else
// (the no-break space, too) stays.
wxString TrimText(const wxString& text);

// Only the characters '0' to '9' of the text, in their order.
wxString KeepDigits(const wxString& text);

// True when the text is not empty and every character is '0' to '9'.
bool IsAllDigits(const wxString& text);

// The Luhn check of card numbers: from the last character to the first with
// the weights 1, 2, 1, 2, ..., the decimal digits of every product summed;
// true when the total is a multiple of 10. A text holding anything but the
// digits '0' to '9' fails, the empty text passes (total 0).
bool PassesLuhnCheck(const wxString& text);

// The e-mail pattern in POSIX extended syntax: a local part of letters,
// digits and the characters of the first bracket expression (where the
// backslash is an ordinary character, so "a\b@x.de" and "a/b@x.de" pass), an
// "@", one or more domain labels each followed by a dot, and a final part of
// 2 to 4 letters, the whole text matching.
inline constexpr wchar_t kEmailAddressPattern[] =
    L"^[-a-zA-Z0-9!#$%&'*+\\/=?^_`{|}~.]+@([-a-zA-Z0-9]+\\.)+[a-zA-Z]{2,4}$";

// True when the whole text matches kEmailAddressPattern. The pattern is
// compiled once per process; a pattern that failed to compile matches
// nothing. GUI thread only, like the records that call it (the compiled
// pattern keeps its match state).
bool MatchesEmailAddressPattern(const wxString& text);
