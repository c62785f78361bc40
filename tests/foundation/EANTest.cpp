#include "foundation/EAN.h"

#include <gtest/gtest.h>

TEST(EANTest, SampleNumberGetsCheckDigitZero)
{
    EAN ean(wxString("212345678901"));
    ean.UpdateCheckDigit();
    EXPECT_EQ(0, ean.GetDigit(12)); // weighted sum 100
    EXPECT_TRUE(ean.IsValid());
    EXPECT_EQ("2 123456 789010", ean.GetText(true));
    EXPECT_EQ("2123456789010", ean.GetText(false));
}

TEST(EANTest, ChangingAnyOneDigitInvalidates)
{
    const wxString valid = "2123456789010";
    for (size_t position = 0; position < 13; ++position) {
        for (int delta = 1; delta <= 9; ++delta) {
            wxString changed = valid;
            const int digit = (valid[position].GetValue() - '0' + delta) % 10;
            changed[position] = wxUniChar('0' + digit);
            EXPECT_FALSE(EAN(changed).IsValid()) << changed;
        }
    }
    EXPECT_TRUE(EAN(valid).IsValid());
}

TEST(EANTest, CheckDigits)
{
    struct Case {
        const char* text;
        int checkDigit;
    };
    const Case cases[] = {
        {"400638133393", 1},
        {"590123412345", 7},
        {"000000000000", 0}, // all zeros: the weighted sum is 0, so is the check digit
        {"999999999999", 4}, // sum 6 * 9 + 6 * 27 = 216
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.checkDigit, EAN(c.text).ComputeCheckDigit()) << c.text;
}

TEST(EANTest, AnyTextIsAccepted)
{
    const EAN ean(wxString("12a4"));
    const int expected[13] = {1, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(expected[i], ean.GetDigit(i)) << i;

    EXPECT_EQ("0000000000000", EAN(wxString()).GetText(false));
    // Beyond thirteen characters the rest is ignored; non-ASCII digits are no digits.
    EXPECT_EQ("1234567890123", EAN(wxString("12345678901234567")).GetText(false));
    EXPECT_EQ("1000000000000", EAN(wxString::FromUTF8("1\xd9\xa3")).GetText(false));
}

TEST(EANTest, PatternShape)
{
    for (const char* text : {"2123456789010", "0000000000000", "9999999999994", "5901234123457"}) {
        SCOPED_TRACE(text);
        const wxString pattern = EAN(text).GetPattern();
        ASSERT_EQ(95u, pattern.length());
        EXPECT_EQ("# #", pattern.Left(3));
        EXPECT_EQ("# #", pattern.Right(3));
        EXPECT_EQ(" # # ", pattern.Mid(45, 5)); // positions 46 to 50, counted from 1
    }
}

TEST(EANTest, PatternOfTheGs1Example)
{
    // 5 9012341 23457: leading 5 gives the parities A B B A A B.
    const wxString expected = wxString("# #")
        + "   # ##"   // 9, set A
        + " #  ###"   // 0, set B
        + " ##  ##"   // 1, set B
        + "  #  ##"   // 2, set A
        + " #### #"   // 3, set A
        + "  ### #"   // 4, set B
        + " # # "
        + "##  ## "   // 1, set C
        + "## ##  "   // 2, set C
        + "#    # "   // 3, set C
        + "# ###  "   // 4, set C
        + "#  ### "   // 5, set C
        + "#   #  "   // 7, set C
        + "# #";
    EXPECT_EQ(expected, EAN("5901234123457").GetPattern());
}

TEST(EANTest, LeadingZeroEncodesTheLeftHalfInSetA)
{
    // With a leading 0 the left half reads like UPC-A: every digit in set A,
    // whose codes all start with a light module and have odd parity.
    const wxString pattern = EAN("0123456789012").GetPattern();
    const wxString setA[10] = {"   ## #", "  ##  #", "  #  ##", " #### #", " #   ##",
                               " ##   #", " # ####", " ### ##", " ## ###", "   # ##"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(setA[i + 1], pattern.Mid(3 + 7 * size_t(i), 7)) << "digit " << i + 2;
}
