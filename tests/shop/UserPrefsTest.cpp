// The preferences object on its own: options, custom colours, the recent-file
// list and the merged country table.

#include "shop/UserPrefs.h"

#include "tests/shop/TextLists.h"

#include <gtest/gtest.h>
#include <wx/colourdata.h>
#include <wx/filehistory.h>

// Drives a fresh UserPrefs object through its setters and compares what its getters give back, so
// no test relies on another. Options read back as text under exact names, and the number and flag
// getters interpret that text. Colours pass to and from wxColourData, recent files come from a
// wxFileHistoryBase, and countries are merged by name. For options and countries alike, a repeated
// name updates the entry where it first stood.
TEST(UserPrefsTest, OptionsKeepTheirFirstPlaceAndTheLatestText)
{
    UserPrefs prefs;
    prefs.SetOption(L"b", L"1");
    prefs.SetOption(L"a", L"2");
    prefs.SetOption(L"b", L"3");
    prefs.SetOptionInt(L"c", -42);
    prefs.SetOptionBool(L"d", true);
    EXPECT_EQ(L"3", prefs.GetOption(L"b"));
    EXPECT_EQ(L"", prefs.GetOption(L"B")); // names compare exactly
    EXPECT_EQ(L"-42", prefs.GetOption(L"c"));
    EXPECT_EQ(L"true", prefs.GetOption(L"d"));
    // b was written twice yet appears once and still first: the second write changed its text
    // without moving it behind a.
    const Texts expected = {L"b", L"a", L"c", L"d"};
    EXPECT_EQ(expected, ToTexts(prefs.GetOptionNames()));
}

TEST(UserPrefsTest, NumbersAndFlagsReadFromOptionTexts)
{
    struct Case {
        const wchar_t* text;
        int32_t number;
        bool flag;
    };
    // 2147483647 is the largest int32_t; one more gives 0, neither wrapped nor clamped. The
    // smallest value is written as -2147483647 - 1 because C++ reads -2147483648 as a minus
    // applied to 2147483648, which does not fit a 32-bit int.
    const Case cases[] = {
        {L"12", 12, false},
        {L"-7", -7, false},
        {L"+7", 7, false},
        {L"12ab", 0, false}, // only a whole number counts
        {L" 12", 0, false},
        {L"", 0, false},
        {L"-", 0, false},
        {L"2147483647", 2147483647, false},
        {L"-2147483648", -2147483647 - 1, false},
        {L"2147483648", 0, false},
        {L"99999999999999999999", 0, false},
        {L"1", 1, true},
        {L"true", 0, true},
        {L"yes", 0, true},
        {L"Yes", 0, false},
        {L"false", 0, false},
    };
    for (const Case& c : cases) {
        UserPrefs prefs;
        prefs.SetOption(L"x", c.text);
        EXPECT_EQ(c.number, prefs.GetOptionInt(L"x")) << c.text;
        EXPECT_EQ(c.flag, prefs.GetOptionBool(L"x")) << c.text;
    }
    // An absent option reads like an empty text, so a caller cannot tell it from a stored 0 by the
    // number alone.
    UserPrefs prefs;
    EXPECT_EQ(0, prefs.GetOptionInt(L"absent"));
    EXPECT_FALSE(prefs.GetOptionBool(L"absent"));
}

TEST(UserPrefsTest, CustomColoursOutsideTheSixteenAreIgnored)
{
    UserPrefs prefs;
    for (int32_t index : {-1, 16, 1000})
        prefs.SetCustomColour(index, *wxRED);
    // Shows that none of the three writes landed in a valid slot, as a wrapped or clamped index
    // would.
    for (int32_t i = 0; i < UserPrefs::kCustomColourCount; ++i)
        EXPECT_FALSE(prefs.GetCustomColour(i).IsOk()) << i;
    EXPECT_FALSE(prefs.GetCustomColour(16).IsOk());
}

TEST(UserPrefsTest, ColourDialogDataKeepsItsEntriesForUnsetColours)
{
    UserPrefs prefs;
    prefs.SetCustomColour(0, wxColour(1, 2, 3));
    prefs.SetCustomColour(15, wxColour(4, 5, 6));

    wxColourData data;
    // The blue part equals the index, so (200, 200, 7) in slot 7 proves that entry was neither
    // overwritten nor shifted.
    for (int i = 0; i < wxColourData::NUM_CUSTOM; ++i)
        data.SetCustomColour(i, wxColour(200, 200, i));
    prefs.GetCustomColours(data);
    EXPECT_EQ(wxColour(1, 2, 3), data.GetCustomColour(0));
    EXPECT_EQ(wxColour(200, 200, 7), data.GetCustomColour(7));
    EXPECT_EQ(wxColour(4, 5, 6), data.GetCustomColour(15));

    // Taking the dialog's colours takes all sixteen, unset ones included.
    wxColourData chosen;
    chosen.SetCustomColour(3, wxColour(9, 9, 9));
    prefs.SetCustomColours(chosen);
    EXPECT_EQ(wxColour(9, 9, 9), prefs.GetCustomColour(3));
    // These slots still held (1, 2, 3) and (4, 5, 6), which must not survive.
    for (int32_t i : {0, 15})
        EXPECT_EQ(chosen.GetCustomColour(i), prefs.GetCustomColour(i)) << i;
}

TEST(UserPrefsTest, HistoryTakesTheFileHistoryMostRecentFirst)
{
    wxFileHistoryBase files(5);
    files.AddFileToHistory(L"/b/alt.vl");
    files.AddFileToHistory(L"/b/neu.vl");
    UserPrefs prefs;
    // This entry must be gone afterwards: SetHistory replaces the list instead of adding to it.
    prefs.history.push_back(L"/vorher.vl");
    prefs.SetHistory(files);
    const Texts expected = {L"/b/neu.vl", L"/b/alt.vl"};
    EXPECT_EQ(expected, ToTexts(prefs.history));
}

TEST(UserPrefsTest, MergedCountriesKeepTheirFirstPlace)
{
    Country germany(L"Deutschland", 5);
    germany.AddPaymentMethod(kPaymentInvoice);
    Country fromPrices(L"Deutschland", 6);
    fromPrices.SetDisplayName(L"Germany");
    fromPrices.AddPaymentMethod(kPaymentInAdvance);
    fromPrices.AddPaymentMethod(kPaymentInvoice);

    UserPrefs prefs;
    prefs.MergeCountry(germany);
    prefs.MergeCountry(Country(L"Schweiz", 4));
    prefs.MergeCountry(fromPrices);
    const Texts expected = {L"Deutschland", L"Schweiz"};
    EXPECT_EQ(expected, ToTexts(prefs.GetCountryNames()));
    const Country* merged = prefs.FindCountry(L"Deutschland");
    ASSERT_NE(nullptr, merged);
    EXPECT_EQ(L"Germany", merged->GetDisplayName());
    EXPECT_EQ(6, merged->GetZipLength());
    // Invoice keeps its first place and is not doubled, although fromPrices lists it second; only
    // the new method is appended.
    const std::vector<PaymentType> payments = {kPaymentInvoice, kPaymentInAdvance};
    EXPECT_EQ(payments, merged->GetPaymentTypes());
    // The table holds copies.
    EXPECT_EQ(5, germany.GetZipLength());

    prefs.ClearCountries();
    EXPECT_TRUE(prefs.GetCountryNames().empty());
    EXPECT_EQ(nullptr, prefs.FindCountry(L"Schweiz"));
}
