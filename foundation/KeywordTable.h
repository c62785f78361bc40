// Small fixed vocabularies of the program's files: the texts of an
// enumeration, indexed by its value (payment types, shipping methods,
// discount and coupon types, ...). Declare the table as
//     const wchar_t* const kNames[] = {L"fixed", L"percent"};
// and answer the two directions with the functions below.
//
// KeywordName gives the empty text for a value outside the table.
// ParseKeyword compares exactly (case-sensitive, whole text); for one of the
// table's texts it returns true and stores the value (when `value` is not
// null), for anything else it returns false and leaves `*value` untouched, so
// a value preset by the caller stays the default.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

template <size_t N>
wxString KeywordName(const wchar_t* const (&names)[N], int32_t value)
{
    if (value < 0 || static_cast<size_t>(value) >= N)
        return wxString();
    return names[value];
}

template <typename Enum, size_t N>
bool ParseKeyword(const wchar_t* const (&names)[N], const wxString& text, Enum* value)
{
    for (size_t i = 0; i < N; ++i) {
        if (text == names[i]) {
            if (value != nullptr)
                *value = static_cast<Enum>(i);
            return true;
        }
    }
    return false;
}
