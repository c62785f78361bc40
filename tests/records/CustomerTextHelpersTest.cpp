/*
 * Checks the text helpers on literal inputs: trimming white space, picking out and testing digits,
 * and the Luhn checksum. Each test calls the helpers directly and shares no state with the others,
 * and the table-driven ones print the input of a failing row.
 */
#include "records/CustomerTextHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(CustomerTextHelpersTest, TrimText)
{
    const struct {
        const wchar_t* text;
        const wchar_t* trimmed;
    } cases[] = {
        {L"   ", L""},
        {L"", L""},
        {L" \t\n\r\v\fErika Muster \t\n\r\v\f", L"Erika Muster"},
        {L"\x00a0" L"Erika\x00a0", L"\x00a0" L"Erika\x00a0"}, // the no-break space stays
        {L"a  b", L"a  b"},
        {L"x", L"x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.trimmed, TrimText(c.text)) << wxString(c.text);
}

TEST(CustomerTextHelpersTest, KeepDigitsAndIsAllDigits)
{
    EXPECT_EQ(L"123456", KeepDigits(L"12 34-56"));
    EXPECT_EQ(L"4930123", KeepDigits(L"+49 (30) 123"));
    EXPECT_EQ(L"", KeepDigits(L"D-"));
    EXPECT_EQ(L"", KeepDigits(L"\x0663\xff11")); // other scripts' digits are not digits here

    EXPECT_TRUE(IsAllDigits(L"0123"));
    EXPECT_FALSE(IsAllDigits(L""));
    EXPECT_FALSE(IsAllDigits(L"12 3"));
}

TEST(CustomerTextHelpersTest, LuhnCheck)
{
    // 18 passes because the 1 doubles to 2 and 2 + 8 = 10; 59 passes because the 5 doubles to 10,
    // counted as 1, and 1 + 9 = 10. The empty text passes too, so a caller that needs a number
    // must test for that separately.
    const struct {
        const wchar_t* number;
        bool passes;
    } cases[] = {
        {L"79927398713", true}, {L"79927398710", false}, {L"4111111111111111", true},
        {L"0", true},           {L"18", true},           {L"59", true},
        {L"12a", false},        {L"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.passes, PassesLuhnCheck(c.number)) << wxString(c.number);
}

} // namespace
