#include "render/ColourHelpers.h"

#include <gtest/gtest.h>

namespace {

struct HexCase {
    const char* text;
    bool valid;
    int red, green, blue;
};

const HexCase kHexCases[] = {
    {"ff8000", true, 255, 128, 0},
    {"FF8000", true, 255, 128, 0},
    {"", false, 0, 0, 0},
    {"12zz", true, 0, 0, 18},            // reading stops at the first non-digit
    {"#ff8000", true, 0, 0, 0},          // '#' is no digit: no digits, value 0
    {"  0x00ff00", true, 0, 255, 0},     // white space and a 0x prefix are accepted
    {"0xg", true, 0, 0, 0},              // "0" read, then stops at 'x'
    {"ffffffff", true, 255, 255, 255},   // 32 bits exactly
    {"100000000", true, 0, 0, 0},        // beyond 32 bits: overflow gives 0
    {"123456789abcdef0", true, 0, 0, 0}, // would fit an unsigned long of 64 bits
    {"zz", true, 0, 0, 0},
};

} // namespace

TEST(ColourHelpersTest, FromHexTable)
{
    for (const HexCase& c : kHexCases) {
        SCOPED_TRACE(c.text);
        const wxColour colour = ColourFromHex(wxString::FromUTF8(c.text));
        ASSERT_EQ(c.valid, colour.IsOk());
        if (!c.valid)
            continue;
        EXPECT_EQ(c.red, colour.Red());
        EXPECT_EQ(c.green, colour.Green());
        EXPECT_EQ(c.blue, colour.Blue());
        EXPECT_EQ(255, colour.Alpha());
    }
}

TEST(ColourHelpersTest, NonAsciiTextGivesADefinedColour)
{
    const wxColour colour = ColourFromHex(wxString::FromUTF8("\xc3\xa4" "ff"));
    ASSERT_TRUE(colour.IsOk());
    EXPECT_EQ(wxColour(0, 0, 0), colour);
}

TEST(ColourHelpersTest, ToHex)
{
    EXPECT_EQ("ff8000", ColourToHex(wxColour(255, 128, 0)));
    EXPECT_EQ("0a0b0c", ColourToHex(wxColour(10, 11, 12)));
    EXPECT_EQ("", ColourToHex(wxColour()));
}

TEST(ColourHelpersTest, Luminance)
{
    EXPECT_EQ(255, GetLuminance(wxColour(255, 255, 255)));
    EXPECT_EQ(0, GetLuminance(wxColour(0, 0, 0)));
    EXPECT_EQ(0, GetLuminance(wxColour()));
    EXPECT_EQ(76, GetLuminance(wxColour(255, 0, 0))); // (76245 + 500) / 1000
    // Only the low 8 bits of each argument count.
    EXPECT_EQ(GetRGBLuminance(1, 2, 3), GetRGBLuminance(257, 258, 259));
}

TEST(ColourHelpersTest, Mix)
{
    EXPECT_EQ(wxColour(128, 128, 128), MixColours(wxColour(0, 0, 0), 50, wxColour(255, 255, 255)));
    EXPECT_EQ(wxColour(10, 20, 30), MixColours(wxColour(10, 20, 30), 0, wxColour(200, 100, 0)));
    EXPECT_EQ(wxColour(200, 100, 0), MixColours(wxColour(10, 20, 30), 100, wxColour(200, 100, 0)));
    // An invalid colour mixes as black.
    EXPECT_EQ(wxColour(100, 100, 100), MixColours(wxColour(), 50, wxColour(200, 200, 200)));
}
