// The checker over hunspell: Debian's German dictionary, and a small
// ISO-8859-1 dictionary for the conversions.

#include "spelling/HunspellSpellChecker.h"
#include "tests/support/DictionaryFixtures.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <hunspell/hunspell.hxx>

#include <memory>

namespace {

// Tests the checker against two dictionaries: the installed Debian one, loaded once and shared by
// its tests, and a small ISO-8859-1 pair written to a temporary folder when a test opens it. Words
// go in as wxString, cross into the dictionary's encoding, and suggestions come back the same way.
// A word that encoding cannot hold counts as correct and has no suggestions. Where the Debian
// files are not installed, the tests that need them are skipped.
class DebianDictionaryTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (dictfix::DebianDictionaryInstalled())
            checker_ = new HunspellSpellChecker(wxString::FromUTF8(dictfix::kDebianAffix),
                                                wxString::FromUTF8(dictfix::kDebianWordList));
    }
    // Deleting a null pointer does nothing, so this also works when no dictionary was loaded.
    // Clearing the pointer keeps a repeated run of the suite in the same process from starting
    // with a dangling one.
    static void TearDownTestSuite()
    {
        delete checker_;
        checker_ = nullptr;
    }
    void SetUp() override
    {
        // The skip has to come first: without the dictionary checker_ is still null, and the next
        // line would dereference it.
        SKIP_WITHOUT_DEBIAN_DICTIONARY();
        ASSERT_TRUE(checker_->IsUsable());
    }

    // Static because gtest builds a new fixture object for each test; the suite's setup and
    // teardown own it.
    static HunspellSpellChecker* checker_;
};

HunspellSpellChecker* DebianDictionaryTest::checker_ = nullptr;

TEST_F(DebianDictionaryTest, HaussIsMisspelledAndHausSuggested)
{
    EXPECT_TRUE(checker_->CheckWord(L"Haus"));
    EXPECT_FALSE(checker_->CheckWord(L"Hauss"));
    EXPECT_NE(checker_->GetSuggestions(L"Hauss").Index(L"Haus"), wxNOT_FOUND);
}

TEST_F(DebianDictionaryTest, AtMostTenSuggestionsInTheEnginesOrder)
{
    // A second engine on the same files supplies the reference list. The checker must return its
    // first ten entries in the same order, or the whole list if it is shorter.
    Hunspell engine(dictfix::kDebianAffix, dictfix::kDebianWordList);
    bool sawMoreThanTen = false;
    for (const char* word : {"Hauss", "Strase", "A4", "Tset", "Ei"}) {
        SCOPED_TRACE(word);
        const std::vector<std::string> raw = engine.suggest(word);
        // One word with more than ten raw suggestions is enough, so the flag accumulates over the
        // loop.
        sawMoreThanTen |= raw.size() > 10;
        wxArrayString expected;
        for (size_t i = 0; i < raw.size() && i < 10; ++i)
            expected.Add(wxString::FromUTF8(raw[i]));
        EXPECT_EQ(checker_->GetSuggestions(wxString::FromUTF8(word)), expected);
    }
    EXPECT_TRUE(sawMoreThanTen) << "no word gave more than ten suggestions: the cap is untested";
}

TEST_F(DebianDictionaryTest, UmlautsAndSharpSPassBothWays)
{
    for (const wchar_t* word : {L"Gr\u00F6\u00DFe", L"Stra\u00DFe", L"Gr\u00FC\u00DFe", L"f\u00FCr"})
        EXPECT_TRUE(checker_->CheckWord(word)) << wxString(word).utf8_str();
    // Both misspellings are plain ASCII, so these two lines test the way back: the sharp s and the
    // umlaut must survive the conversion of the engine's suggestions.
    EXPECT_NE(checker_->GetSuggestions(L"Grosse").Index(L"Gro\u00DFe"), wxNOT_FOUND);
    EXPECT_NE(checker_->GetSuggestions(L"Maedchen").Index(L"M\u00E4dchen"), wxNOT_FOUND);
}

TEST_F(DebianDictionaryTest, StrangeWordsDoNotCrash)
{
    const wxString strange[] = {
        wxString(L'a', 300),
        wxString(L"\u00E4") + wxString(L'\u00DF', 299),
        L"\u0301\u0308\u0327",           // combining marks only
        wxString(L"Haus") + wxUniChar(0xD800), // a lone surrogate: no Unicode text
        L"\U0001F600\U0001F600",
        L"\x01Haus\x1F",
    };
    for (const wxString& word : strange) {
        // The verdict is ignored, since for these words only returning normally matters; the
        // suggestion list must still respect the cap.
        checker_->CheckWord(word);
        EXPECT_LE(checker_->GetSuggestions(word).GetCount(), HunspellSpellChecker::kMaxSuggestions);
    }
    // a word UTF-8 cannot hold is right and has no suggestions
    const wxString surrogate = wxString(L"Hauss") + wxUniChar(0xDC00);
    // Hauss alone is rejected and has suggestions, so this result shows that the word was not cut
    // at the surrogate and checked as its valid part.
    EXPECT_TRUE(checker_->CheckWord(surrogate));
    EXPECT_TRUE(checker_->GetSuggestions(surrogate).IsEmpty());
}

TEST_F(DebianDictionaryTest, CreditNamesSourceAndVersionOfTheHeader)
{
    const wxString credit = checker_->GetDictionaryCredit();
    EXPECT_NE(credit.Find(L"igerman98"), wxNOT_FOUND) << credit.utf8_str();
    // This text comes from the installed dictionary's own header, so a different dictionary
    // release can fail here with the checker unchanged.
    EXPECT_NE(credit.Find(L"Version 20161207"), wxNOT_FOUND) << credit.utf8_str();
    EXPECT_NE(credit.Find(L"Bjoern Jacke"), wxNOT_FOUND) << credit.utf8_str();
    EXPECT_NE(credit.Find(L"GPLv2"), wxNOT_FOUND) << credit.utf8_str();
}

class Latin1DictionaryTest : public testing::Test {
protected:
    // The word list is the same on each call and only the affix text varies. A second call in one
    // test writes to the same two paths again.
    std::unique_ptr<HunspellSpellChecker> Open(const std::string& affix)
    {
        dir_.Write("de_DE.aff", affix);
        dir_.Write("de_DE.dic", dictfix::Latin1WordList());
        return std::make_unique<HunspellSpellChecker>(dir_.WxFile("de_DE.aff"),
                                                      dir_.WxFile("de_DE.dic"));
    }

    // As a fixture member it outlives the checkers that the test bodies hold as locals.
    ScopedTempDir dir_;
};

TEST_F(Latin1DictionaryTest, WordsCrossInTheDictionarysEncoding)
{
    auto checker = Open(dictfix::Latin1Affix());
    ASSERT_TRUE(checker->IsUsable());
    EXPECT_TRUE(checker->CheckWord(L"Gr\u00F6\u00DFe"));
    EXPECT_TRUE(checker->CheckWord(L"Hauses"));
    EXPECT_FALSE(checker->CheckWord(L"Hauss"));
    // The whole list is compared, so a second suggestion would fail as well as a wrongly converted
    // sharp s.
    EXPECT_EQ(checker->GetSuggestions(L"Strasse"), wxArrayString(1, L"Stra\u00DFe"));
}

TEST_F(Latin1DictionaryTest, AWordTheEncodingCannotHoldIsRightWithoutSuggestions)
{
    auto checker = Open(dictfix::Latin1Affix());
    ASSERT_TRUE(checker->IsUsable());
    // before, such a word reached the engine as the empty word
    for (const wchar_t* word : {L"\u20ACuro", L"\u0152uvre", L"\u201EHaus"}) {
        // ISO-8859-1 has no euro sign, no U+0152 and no low opening quotation mark, so each word
        // fails to convert as a whole, even the one that otherwise reads Haus.
        EXPECT_TRUE(checker->CheckWord(word));
        EXPECT_TRUE(checker->GetSuggestions(word).IsEmpty());
    }
}

TEST_F(Latin1DictionaryTest, CreditFromTheHeaderOrTheFileName)
{
    EXPECT_EQ(Open(dictfix::Latin1Affix())->GetDictionaryCredit(),
              wxString(L"W\u00F6rterbuch der Rechtschreibpr\u00FCfung: Testwortschatz, "
                       L"Version 20240101, Copyright (C) 2024 Vellora Testteam, Lizenz: CC0"));

    // Cutting at the first SET drops what stands before it but keeps the encoding declaration. The
    // credit then falls back to the affix file's name. If SET were absent, find would return npos
    // and substr would throw.
    const std::string headerless = dictfix::Latin1Affix().substr(
        dictfix::Latin1Affix().find("SET"));
    EXPECT_EQ(Open(headerless)->GetDictionaryCredit(),
              wxString(L"W\u00F6rterbuch der Rechtschreibpr\u00FCfung: de_DE.aff"));
}

} // namespace
