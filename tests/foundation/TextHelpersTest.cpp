/*
 * Checks the text helpers largely through tables of inputs and expected results, so a new case is
 * usually just a new row. The IBAN tests cover one chain: characters turn into digits, the digits
 * into a remainder modulo 97, and that remainder decides validity or yields the check number. The
 * others pin down natural ordering, composing of accents, filtering and case mapping. Tests that
 * change the thread's locale put the former one back before they compare, so no test depends on
 * another having run.
 */
#include "foundation/TextHelpers.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(TextHelpersTest, IsValidIBAN)
{
    // An IBAN is valid if its first four characters, moved to the end and with letters written as
    // numbers, leave 1 modulo 97. DE89370400440532013000 becomes 370400440532013000131489, which
    // leaves 1. A final account digit of 1 instead of 0 adds 10^6, worth 27 modulo 97, so that row
    // leaves 28 and fails.
    const struct {
        const wchar_t* text;
        bool valid;
    } cases[] = {
        {L"DE89370400440532013000", true},
        {L"de89 3704 0044 0532 0130 00", true}, // lower case in groups of four
        {L"DE89-3704-0044-0532-0130-00", true},
        {L"GB82 WEST 1234 5698 7654 32", true},
        {L"DE89 3704 0044 0532 0130 01", false}, // one digit changed
        {L"DE98 3704 0044 0532 0130 00", false},
        {L"ABC", false},
        {L"", false},
        {L"\u00C4\u00D6\u00DC\u00DF", false},
        {L"DE89 3704 0044 0532 0130 00 \u00E4", true}, // non-ASCII is dropped first
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.valid, IsValidIBAN(c.text)) << wxString(c.text);
    // Any length: a long entry is answered, not refused.
    EXPECT_FALSE(IsValidIBAN(wxString(L'9', 100000)));
}

TEST(TextHelpersTest, MakeIBAN)
{
    // Whatever stands in the two check places, even letters, is replaced by 98 minus the remainder
    // taken with 00 there. For DE00370400440532013003 that remainder is 90, so the check number is
    // 8 and needs its leading zero. DE0 is too short to hold a country and a check number and
    // gives an empty text.
    const struct {
        const wchar_t* text;
        const wchar_t* iban;
    } cases[] = {
        {L"DE00 3704 0044 0532 0130 00", L"DE89370400440532013000"},
        {L"DE89370400440532013000", L"DE89370400440532013000"},
        {L"DE00370400440532013003", L"DE08370400440532013003"}, // check number below 10
        {L"GBxxWEST12345698765432", L"GB82WEST12345698765432"},
        {L"DE0", L""},
        {L"", L""},
        {L"\u00E4\u00F6\u00FC", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.iban, MakeIBAN(c.text)) << wxString(c.text);
        // An empty result means no IBAN could be made, and the validator rejects empty text, so
        // only real results are fed back to it.
        if (*c.iban != 0) {
            EXPECT_TRUE(IsValidIBAN(MakeIBAN(c.text)));
        }
    }
}

TEST(TextHelpersTest, IbanCharDigits)
{
    // A letter counts as 10 plus its place in the alphabet in either case, so Z is 35. The last
    // two rows, Ä and the fullwidth A, are letters to Unicode but must yield no digits.
    const struct {
        wchar_t c;
        const wchar_t* digits;
    } cases[] = {
        {L'0', L"0"}, {L'9', L"9"}, {L'A', L"10"}, {L'Z', L"35"}, {L'z', L"35"},
        {L'a', L"10"}, {L'-', L""}, {L' ', L""}, {0x00C4, L""}, {0xFF21, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.digits, IbanCharDigits(c.c)) << int(c.c);
}

TEST(TextHelpersTest, Mod97AgainstBigNumbers)
{
    // Expected remainders computed with arbitrary-precision integers.
    std::wstring pattern;
    // 7919 ends in 9, so the digits run 0, 9, 8 down to 1 and then start again.
    for (int i = 0; i < 500; ++i)
        pattern += static_cast<wchar_t>(L'0' + i * 7919 % 10);
    std::wstring repeated;
    for (int i = 0; i < 30; ++i)
        repeated += L"1234567890";
    repeated += L"1";
    // A thousand digits fit no built-in integer, so the remainder has to be carried along the
    // text. Eight nines are 10^8 - 1, and 10^8 leaves 81, hence 80. Leading zeros change nothing,
    // 96 is the largest possible remainder, and no digits at all give 0.
    const struct {
        std::wstring digits;
        uint32_t remainder;
    } cases[] = {
        {std::wstring(100, L'1'), 44},
        {std::wstring(1000, L'9'), 90},
        {pattern, 45},
        {std::wstring(50, L'0') + L"96", 96},
        {repeated, 78},
        {L"99999999", 80},
        {L"999999999", 33},
        {L"370400440532013000131489", 1},
        {L"97", 0},
        {L"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.remainder, Mod97(c.digits)) << c.digits.size() << " digits";
}

TEST(TextHelpersTest, CompareNatural)
{
    // Digit runs compare by value and separators inside the text are passed over, other characters
    // compare by code. If nothing differs, the longer text comes last: file007 and file7 both hold
    // 7, and the extra zeros decide.
    const struct {
        const wchar_t* a;
        const wchar_t* b;
        int sign;
    } cases[] = {
        {L"file2", L"file10", -1},
        {L"a1b", L"a1c", -1},
        {L"a-b", L"a+b", 0},
        {L"a-b", L"ab", 1}, // longer
        {L"abc", L"abcd", -1},
        {L"A", L"a", -1},
        {L"file007", L"file7", 1}, // longer
        {L"", L"a", -1},
        {L"a", L"", 1},
        {L"", L"", 0},
        {L"x9", L"xa", -1},
        {L"a-", L"a+", 1},   // a separator in the last position counts
        {L"img 3", L"img10", -1},
        {L"\u00E4", L"z", 1}, // code 228 after 122
        // Digit runs longer than nine digits wrap: 4294967297 counts as 1.
        {L"x4294967297", L"x2", -1},
    };
    for (const auto& c : cases) {
        // Only the sign carries meaning, so any positive or negative result is reduced to 1 or -1
        // before comparing.
        const int32_t result = CompareNatural(c.a, c.b);
        EXPECT_EQ(c.sign, (result > 0) - (result < 0)) << wxString(c.a) << " / " << wxString(c.b);
        // Swapping the texts must flip the sign; a sort using this comparison relies on that.
        const int32_t reverse = CompareNatural(c.b, c.a);
        EXPECT_EQ(-c.sign, (reverse > 0) - (reverse < 0));
    }
}

TEST(TextHelpersTest, CompareNaturalSortsFileNames)
{
    // Upper case sorts first by code, which puts IMG_1.jpg before a.png and img2.JPG before
    // img2.jpg. The space in "img 3.jpg" is skipped, so 3 falls between 2 and 10.
    std::vector<wxString> names = {L"img10.jpg", L"img2.jpg", L"IMG_1.jpg", L"img1.jpg",
                                   L"img 3.jpg", L"img2.JPG", L"a.png"};
    std::stable_sort(names.begin(), names.end(),
                     [](const wxString& a, const wxString& b) { return CompareNatural(a, b) < 0; });
    const std::vector<wxString> expected = {L"IMG_1.jpg", L"a.png", L"img1.jpg", L"img2.JPG",
                                            L"img2.jpg", L"img 3.jpg", L"img10.jpg"};
    EXPECT_EQ(expected, names);
}

TEST(TextHelpersTest, ComposeDiacritics)
{
    // A mark joins only the letter directly before it, and only once: e with two acutes becomes é
    // followed by the second acute. A mark with no fitting base stays as it is.
    const struct {
        std::wstring text;
        std::wstring composed;
    } cases[] = {
        {L"e\u0301", L"\u00E9"}, // at the very end: nothing after the composed letter
        {L"Cafe\u0301 ok", L"Caf\u00E9 ok"},
        {L"Y\u0308", L"Y\u0308"}, // composes beyond U+00FF
        {L"e\u0301\u0301", L"\u00E9\u0301"},
        {L"\u0301", L"\u0301"},
        {L"\u0301\u0301", L"\u0301\u0301"},
        {L"", L""},
        {L"a", L"a"},
        {L"\u00E9\u0301", L"\u00E9\u0301"},
        {L"u\u0308berfu\u0308hrt", L"\u00FCberf\u00FChrt"},
        {L"C\u0327a\u030An\u0303", L"\u00C7\u00E5\u00F1"},
        {L"x\u0301", L"x\u0301"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.composed, ComposeDiacritics(c.text).ToStdWstring());
}

TEST(TextHelpersTest, ComposeDiacriticsComposesExactlyTheLatin1Letters)
{
    // The bases that compose with each mark into U+00C0..U+00FF, as Unicode
    // canonical composition gives them.
    const struct {
        wchar_t mark;
        const wchar_t* bases;
    } marks[] = {
        {0x0300, L"AEIOUaeiou"}, {0x0301, L"AEIOUYaeiouy"}, {0x0302, L"AEIOUaeiou"},
        {0x0303, L"ANOano"},     {0x0308, L"AEIOUaeiouy"},  {0x030A, L"Aa"},
        {0x0327, L"Cc"},
    };
    for (const auto& m : marks) {
        // Starting at 32 also keeps zero out, for which wcschr would find the terminator and
        // report a match. The upper end takes in letters such as Ä that already carry a mark and
        // must not take another.
        for (wchar_t base = 32; base < 200; ++base) {
            const wxString result = ComposeDiacritics(wxString(base) + wxString(m.mark));
            const bool composes = std::wcschr(m.bases, base) != nullptr;
            // One character means composed, two means left alone. The assertion stops the test
            // before result[0] is read from a result of unexpected length.
            ASSERT_EQ(composes ? 1u : 2u, result.length()) << int(base) << " + " << int(m.mark);
            if (composes) {
                EXPECT_GE(result[0].GetValue(), 0xC0u);
                EXPECT_LE(result[0].GetValue(), 0xFFu);
            }
        }
    }
}

TEST(TextHelpersTest, KeepAlphanumeric)
{
    EXPECT_EQ(L"MllerLdenscheidt12", KeepAlphanumeric(L"M\u00FCller-L\u00FCdenscheidt 12\u00DF"));
    EXPECT_EQ(L"", KeepAlphanumeric(L"\u00C4\u00D6\u00DC -"));
    // The underscore lies between Z and a, and the slash directly before 0, so a range that is too
    // wide shows up here.
    EXPECT_EQ(L"azAZ09", KeepAlphanumeric(L"a z\tA_Z 0/9"));
}

TEST(TextHelpersTest, ToUpperIsTheSameInEveryLocale)
{
    // ß has no single capital and stays. ÿ maps out of Latin-1 to U+0178, and the dotless i to a
    // plain I.
    const wxString text = L"stra\u00DFe \u00E4\u00F6\u00FC \u00FF \u0131 \u0436 de89";
    const wxString expected = L"STRA\u00DFE \u00C4\u00D6\u00DC \u0178 I \u0416 DE89";
    for (const char* name : {"C", "C.UTF-8"}) {
        SCOPED_TRACE(name);
        // Fails the test if the system lacks the named locale. The assertion comes before
        // uselocale, so leaving early cannot keep a changed locale.
        const locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
        ASSERT_NE(static_cast<locale_t>(nullptr), locale);
        const locale_t previous = uselocale(locale);
        const wxString upper = ToUpper(text);
        // The former locale must be back in use before the new one is freed, as freeing a locale
        // in use is undefined.
        uselocale(previous);
        freelocale(locale);
        EXPECT_EQ(expected.ToStdWstring(), upper.ToStdWstring());
    }
}

TEST(TextHelpersTest, ToLowerIsTheSameInEveryLocale)
{
    // Ÿ comes back into Latin-1 as U+00FF, the reverse of the upper-case step.
    const wxString text = L"STRA\u00DFE \u00C4\u00D6\u00DC \u0178 \u0416 DejaVu Sans 12";
    const wxString expected = L"stra\u00DFe \u00E4\u00F6\u00FC \u00FF \u0436 dejavu sans 12";
    for (const char* name : {"C", "C.UTF-8"}) {
        SCOPED_TRACE(name);
        const locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
        ASSERT_NE(static_cast<locale_t>(nullptr), locale);
        const locale_t previous = uselocale(locale);
        const wxString lower = ToLower(text);
        uselocale(previous);
        freelocale(locale);
        EXPECT_EQ(expected.ToStdWstring(), lower.ToStdWstring());
    }
}

} // namespace

TEST(StringsEqualTest, CaseBlindWithoutTheLocale)
{
    // The tests run in the C locale, where the C library lower-cases ASCII only.
    struct Case { const char* a; const char* b; bool equal; };
    const Case cases[] = {
        {"Foto.JPG", "foto.jpg", true},
        {"Ä", "ä", true},
        {"GRÖSSE", "grösse", true},
        {"Łódź", "ŁÓDŹ", true},
        {"ΑΒΓ", "αβγ", true},
        {"Москва", "МОСКВА", true},
        {"Straße", "STRASSE", false}, // different lengths
        {"a", "b", false},
        {"", "", true},
        {"ab", "a", false},
    };
    // The literals are UTF-8 bytes, so they are decoded explicitly; the plain wxString constructor
    // would convert by the current locale, which cannot represent these letters here.
    for (const Case& c : cases)
        EXPECT_EQ(StringsEqual(wxString::FromUTF8(c.a), wxString::FromUTF8(c.b)), c.equal)
            << c.a << " / " << c.b;
}
