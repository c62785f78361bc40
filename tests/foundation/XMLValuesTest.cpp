/*
 * Checks how values in XML text are read and written: booleans, 32-bit numbers, dates and times,
 * and the UTF-8 decoding beneath them. Parsers are given malformed input as well as good input,
 * and each has a fixed answer for it: false, 0, an invalid date or an empty string. Formatting is
 * checked against exact texts, in the date tests by writing back what was just parsed.
 */
#include "foundation/UTF8.h"
#include "foundation/XMLValues.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(XMLValuesTest, ParseBool)
{
    // The match is exact: neither case nor surrounding blanks are forgiven, and anything unknown
    // reads as false.
    const struct {
        const wchar_t* text;
        bool value;
    } cases[] = {
        {L"1", true},   {L"true", true},  {L"yes", true},   {L"True", false},
        {L"YES", false}, {L"", false},    {L"0", false},    {L"false", false},
        {L" true", false}, {L"yes ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, ParseBool(c.text)) << wxString(c.text);
    EXPECT_EQ(L"true", FormatBool(true));
    EXPECT_EQ(L"false", FormatBool(false));
}

TEST(XMLValuesTest, ParseLongAndULong)
{
    // `long` has 64 bits here: the 32-bit limits are checked explicitly.
    const struct {
        // Leading blanks are skipped and reading stops at the first non-digit. A value out of
        // range gives 0 instead of wrapping: 12345678901 would wrap to 3755744309. The unsigned
        // reader takes a minus sign modulo 2^32, so -7 becomes 4294967289. The limit is on the
        // value, not the digit count, as the row with many leading zeros shows.
        const wchar_t* text;
        int32_t asLong;
        uint32_t asULong;
    } cases[] = {
        {L" 42", 42, 42u},
        {L"\t\n+42", 42, 42u},
        {L"a", 0, 0u},
        {L"", 0, 0u},
        {L"-", 0, 0u},
        {L"12abc", 12, 12u},
        {L"12345678901", 0, 0u}, // eleven digits
        {L"-7", -7, 4294967289u},
        {L"2147483647", 2147483647, 2147483647u},
        {L"2147483648", 0, 2147483648u},
        {L"-2147483648", -2147483647 - 1, 2147483648u},
        {L"-2147483649", 0, 2147483647u},
        {L"4294967295", 0, 4294967295u},
        {L"4294967296", 0, 0u},
        {L"-1", -1, 4294967295u},
        {L"-4294967295", 0, 1u},
        {L"000000000000000000000017", 17, 17u},
        {L"99999999999999999999999999", 0, 0u},
        {L"1 2", 1, 1u},
        {L"\u0663", 0, 0u}, // an Arabic-Indic digit is not a digit here
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.asLong, ParseLong(c.text)) << wxString(c.text);
        EXPECT_EQ(c.asULong, ParseULong(c.text)) << wxString(c.text);
    }
}

TEST(XMLValuesTest, FormatNumbers)
{
    EXPECT_EQ(L"0", FormatInt(0));
    // Written as a subtraction because 2147483648 alone does not fit an int, and the minus sign is
    // applied only afterwards.
    EXPECT_EQ(L"-2147483648", FormatInt(-2147483647 - 1));
    EXPECT_EQ(L"2147483647", FormatInt(2147483647));
    // Treated as signed, this value would come out as -1.
    EXPECT_EQ(L"4294967295", FormatULong(4294967295u));
    EXPECT_EQ(L"7", FormatULong(7u));
}

TEST(XMLValuesTest, DatesAndTimes)
{
    const wxDateTime date = ParseDate(L"2020-05-01 and more");
    // Stops here on an invalid date, since wx asserts when the fields of one are read.
    ASSERT_TRUE(date.IsValid());
    EXPECT_EQ(2020, date.GetYear());
    // wxDateTime counts months from zero, so the name is compared and not the number 5.
    EXPECT_EQ(wxDateTime::May, date.GetMonth());
    EXPECT_EQ(1, date.GetDay());
    EXPECT_EQ(0, date.GetHour());
    EXPECT_EQ(0, date.GetMinute());
    EXPECT_EQ(0, date.GetSecond());
    EXPECT_EQ(L"2020-05-01", FormatDate(date));

    const wxDateTime time = ParseTime(L"07:08:09");
    ASSERT_TRUE(time.IsValid());
    EXPECT_EQ(7, time.GetHour());
    EXPECT_EQ(8, time.GetMinute());
    EXPECT_EQ(9, time.GetSecond());
    EXPECT_EQ(L"07:08:09", FormatTime(time));

    // Two seconds before the new year, so a shift by even one hour would change the day and the
    // year as well.
    const wxDateTime both = ParseDateTime(L"2021-12-31T23:59:58");
    ASSERT_TRUE(both.IsValid());
    EXPECT_EQ(L"2021-12-31T23:59:58", FormatDateTime(both));
    EXPECT_EQ(L"2021-12-31", FormatDate(both));
    EXPECT_EQ(L"23:59:58", FormatTime(both));

    // Unlike the number parsers, the date parser does not skip a leading blank, though it ignores
    // text after the date.
    for (const wchar_t* bad : {L"abc", L"", L"01.05.2020", L" 2020-05-01"})
        EXPECT_FALSE(ParseDate(bad).IsValid()) << wxString(bad);
    EXPECT_FALSE(ParseTime(L"x07:08:09").IsValid());
    EXPECT_FALSE(ParseDateTime(L"2021-12-31 23:59:58").IsValid());

    // A missing date is written as nothing rather than tripping wx.
    EXPECT_EQ(L"", FormatDate(wxInvalidDateTime));
    EXPECT_EQ(L"", FormatTime(wxInvalidDateTime));
    EXPECT_EQ(L"", FormatDateTime(wxInvalidDateTime));
}

TEST(XMLValuesTest, FromUTF8)
{
    // The length counts bytes, so a limit of 1 cuts ä in half. One bad sequence empties the whole
    // result: "ok" is lost because the byte after C3 is no continuation byte. The surrogate row
    // encodes U+D800, and the one beyond the range U+110000.
    const struct {
        std::string bytes;
        int length; // -1: up to the zero byte
        std::wstring text;
    } cases[] = {
        {"plain", -1, L"plain"},
        {"plain", 3, L"pla"},
        {std::string("a\0b", 3), 3, L"a"}, // decoding ends at a zero byte
        {"", -1, L""},
        {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x93\xB7", -1, L"\u00E4\u20AC\U0001F4F7"},
        {"\xC3", -1, L""},             // cut-off sequence
        {"\xC3\xA4", 1, L""},          // cut by the length
        {"\x80", -1, L""},             // stray continuation byte
        {"\xC0\xAF", -1, L""},         // overlong
        {"\xE0\x80\xAF", -1, L""},     // overlong
        {"\xED\xA0\x80", -1, L""},     // surrogate
        {"\xF4\x90\x80\x80", -1, L""}, // beyond U+10FFFF
        {"\xFF", -1, L""},
        {"ok\xC3(", -1, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, FromUTF8(c.bytes.c_str(), c.length).ToStdWstring()) << c.bytes;
    EXPECT_EQ(L"", FromUTF8(nullptr, 4));
}

TEST(XMLValuesTest, AssignUTF8ReusesTheString)
{
    wxString text = L"old text that is longer";
    // With a length given, a zero byte is kept as a character, where FromUTF8 would stop. The five
    // bytes give four characters, as ä takes two.
    EXPECT_TRUE(AssignUTF8(text, "a\0b\xC3\xA4", 5));
    EXPECT_EQ(std::wstring(L"a\0b\u00E4", 4), text.ToStdWstring());
    EXPECT_TRUE(AssignUTF8(text, "n\xC3\xA4me"));
    EXPECT_EQ(L"n\u00E4me", text.ToStdWstring());
    EXPECT_TRUE(AssignUTF8(text, ""));
    EXPECT_TRUE(text.empty());
    // A failure empties the string: neither the valid "ab" nor the former content remains.
    EXPECT_FALSE(AssignUTF8(text, "ab\xC3"));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(AssignUTF8(text, "\xED\xA0\x80", 3));
    EXPECT_TRUE(text.empty());
    // The string stays a normal wxString afterwards.
    EXPECT_TRUE(AssignUTF8(text, "x"));
    // Appending shows that the length left by the decoding is right; a stale one would put the y
    // in the wrong place.
    text += L"y";
    EXPECT_EQ(L"xy", text);
    EXPECT_EQ(2u, text.length());
}

} // namespace
