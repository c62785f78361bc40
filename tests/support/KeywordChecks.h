// Checks shared by the tests of the keyword tables (payment types, shipping
// methods, discount and coupon types, ...).
#pragma once

#include <gtest/gtest.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

// Every keyword names its value and parses back to it (also with a null
// output); the values just outside the table have no name.
template <typename Enum>
void ExpectRoundTrip(const std::vector<const wchar_t*>& names, wxString (*name)(int32_t),
                     bool (*parse)(const wxString&, Enum*))
{
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i], name(static_cast<int32_t>(i)));
        Enum value = static_cast<Enum>(99);
        EXPECT_TRUE(parse(names[i], &value)) << wxString(names[i]);
        EXPECT_EQ(static_cast<Enum>(i), value);
        EXPECT_TRUE(parse(names[i], nullptr));
    }
    EXPECT_EQ(L"", name(static_cast<int32_t>(names.size())));
    EXPECT_EQ(L"", name(-1));
}
