// Amounts as the cart and the summaries show them.

#include "shop/Money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct FormatCase {
    int32_t amount;
    const wchar_t* text;
};

const FormatCase kFormatCases[] = {
    {0, L"EUR 0,00"},
    {5, L"EUR 0,05"},
    {-5, L"EUR -0,05"},
    {-150, L"EUR -1,50"},
    {123456, L"EUR 1234,56"}, // no thousands separator
    {std::numeric_limits<int32_t>::max(), L"EUR 21474836,47"},
    // The most negative amount has no 32-bit opposite; it must still format.
    {std::numeric_limits<int32_t>::min(), L"EUR -21474836,48"},
};

TEST(MoneyTest, FormatsCurrencyUnitsAndCents)
{
    for (const FormatCase& c : kFormatCases)
        EXPECT_EQ(c.text, Money(c.amount, L"EUR").Format()) << c.amount;
}

} // namespace
