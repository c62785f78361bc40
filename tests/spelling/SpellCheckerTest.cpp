// Word splitting, finding misspelled words and correcting a text, with a
// checker that knows a fixed list of misspelled words.

#include "spelling/DummySpellChecker.h"
#include "spelling/WordSplitting.h"
#include "tests/support/SpellingFakes.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Ranges as "start-end,start-end".
std::string RangesText(const WordBoundaryList& ranges)
{
    std::string text;
    for (const WordBoundary& range : ranges) {
        if (!text.empty())
            text += ',';
        text += std::to_string(range.start) + "-" + std::to_string(range.end);
    }
    return text;
}

struct SplitCase {
    const wchar_t* text;
    const char* checked; // the words that reach CheckWord, joined with '|'
    const char* ranges;  // the misspelled ones
};

const SplitCase kSplitCases[] = {
    {L"", "", ""},
    {L" .,;:!?\t\r\n()[]{}<>\"'-/\\@#$%&*+=^_`|~", "", ""},
    // the range ends before the full stop
    {L"Das ist ein Hauss.", "Das|ist|ein|Hauss", "12-17"},
    {L"A4 3x 2025", "A4|3x|2025", "0-2,3-5"},
    // German quotation marks and guillemets are trimmed off the word
    {L"\u201EHauss\u201C und \u00ABHauss\u00BB", "Hauss|und|Hauss", "1-6,13-18"},
    {L"\u2018Hauss\u2019\u2026 \u2013 \u00A0Hauss\u00A0", "Hauss|Hauss", "1-6,12-17"},
    // marks inside a word stay: one word, checked as it is
    {L"Haus\u2014Hauss", "Haus\u2014Hauss", ""},
    // a run of marks only is no word
    {L"\u201E\u201C \u2014 \u2026", "", ""},
    // a character outside the BMP counts as one character
    {L"\U0001F600 Hauss \U0001F600Hauss", "\U0001F600|Hauss|\U0001F600Hauss", "2-7"},
    // umlauts and ß are word characters
    {L"Gr\u00F6\u00DFe Hauss", "Gr\u00F6\u00DFe|Hauss", "6-11"},
};

TEST(FindMisspelledWordsTest, TableOfTexts)
{
    for (const SplitCase& c : kSplitCases) {
        SCOPED_TRACE(wxString(c.text).utf8_str().data());
        FakeSpellChecker checker(L"Hauss=Haus A4=A3 3x=");
        const WordBoundaryList misspelled = checker.FindMisspelledWords(c.text);
        EXPECT_EQ(Joined(checker.checked), c.checked);
        EXPECT_EQ(RangesText(misspelled), c.ranges);
        EXPECT_TRUE(checker.suggested.empty());
    }
}

struct CorrectCase {
    const char* name;
    const wchar_t* text;
    const wchar_t* misspelled; // as FakeSpellChecker takes them
    std::vector<ScriptedAnswer> script;
    const wchar_t* result;
    const char* asked;
};

const CorrectCase kCorrectCases[] = {
    {"empty text", L"", L"Hauss=Haus", {}, L"", ""},
    {"separators only", L" \t.,\r\n ", L"Hauss=Haus", {}, L" \t.,\r\n ", ""},
    {"replace keeps the full stop", L"Das ist ein Hauss.", L"Hauss=Haus",
     {{WordCorrection::kReplace, L"Haus"}}, L"Das ist ein Haus.", "Hauss"},
    {"replace by the word itself", L"Ein Hauss.", L"Hauss=Haus",
     {{WordCorrection::kReplace}}, L"Ein Hauss.", "Hauss"},
    {"empty replacement deletes the word only", L"Das Hauss steht.", L"Hauss=Haus",
     {{WordCorrection::kReplace, L""}}, L"Das  steht.", "Hauss"},
    {"keep affects one occurrence", L"Hauss und Hauss", L"Hauss=Haus",
     {{WordCorrection::kKeep}, {WordCorrection::kReplace, L"Haus"}}, L"Hauss und Haus",
     "Hauss|Hauss"},
    {"cancel after replacements gives the input", L"Hauss, Strase und Baumm.",
     L"Hauss=Haus Strase=Stra\u00DFe Baumm=Baum",
     {{WordCorrection::kReplace, L"Haus"}, {WordCorrection::kReplace, L"Stra\u00DFe"},
      {WordCorrection::kCancel}},
     L"Hauss, Strase und Baumm.", "Hauss|Strase|Baumm"},
    {"keep rest after a replacement", L"Hauss, Strase und Baumm.",
     L"Hauss=Haus Strase=Stra\u00DFe Baumm=Baum",
     {{WordCorrection::kReplace, L"Haus"}, {WordCorrection::kKeepRest, L"ignored"}},
     L"Haus, Strase und Baumm.", "Hauss|Strase"},
    // each later word gets its own first suggestion, not the user's text;
    // a word without suggestion stays
    {"replace all", L"Hauss Strase Qwx Baumm!", L"Hauss=Haus Strase=Stra\u00DFe,Strasse Qwx= Baumm=Baum",
     {{WordCorrection::kReplaceAll, L"HAUS"}}, L"HAUS Stra\u00DFe Qwx Baum!", "Hauss"},
    // the marks stay where they were and only the word changes
    {"replace all inside quotation marks", L"\u201EHauss\u201C \u00ABStrase\u00BB",
     L"Hauss=Haus Strase=Stra\u00DFe", {{WordCorrection::kReplaceAll, L"Haus"}},
     L"\u201EHaus\u201C \u00ABStra\u00DFe\u00BB", "Hauss"},
    {"an unknown answer keeps the word", L"Hauss und Strase", L"Hauss=Haus Strase=Stra\u00DFe",
     {{17, L"x"}, {WordCorrection::kReplace, L"Stra\u00DFe"}}, L"Hauss und Stra\u00DFe",
     "Hauss|Strase"},
};

TEST(CorrectTextTest, TableOfScriptedAnswers)
{
    for (const CorrectCase& c : kCorrectCases) {
        SCOPED_TRACE(c.name);
        FakeSpellChecker checker(c.misspelled);
        ScriptedCorrection correction(c.script);
        EXPECT_EQ(checker.CorrectText(c.text, correction), wxString(c.result));
        EXPECT_EQ(Joined(correction.asked), c.asked);
    }
}

TEST(CorrectTextTest, SuggestionsAreAskedForEveryMisspelledWordAlsoWhenReplacingAll)
{
    FakeSpellChecker checker(L"Hauss=Haus Strase=Stra\u00DFe Qwx=");
    ScriptedCorrection correction({{WordCorrection::kReplaceAll, L"Haus"}});
    checker.CorrectText(L"Hauss ist Strase und Qwx", correction);
    EXPECT_EQ(Joined(checker.suggested), "Hauss|Strase|Qwx");
    ASSERT_EQ(correction.shownSuggestions.size(), 1u);
    EXPECT_EQ(correction.shownSuggestions[0], wxArrayString(1, L"Haus"));
}

TEST(DummySpellCheckerTest, AcceptsEverythingAndNeverAsks)
{
    DummySpellChecker checker;
    EXPECT_TRUE(checker.CheckWord(L"Qwxyz"));
    EXPECT_TRUE(checker.GetSuggestions(L"Qwxyz").IsEmpty());
    EXPECT_TRUE(checker.GetDictionaryCredit().empty());
    const wxString text = L"Hauss und Qwx, \u201EStrase\u201C.";
    EXPECT_TRUE(checker.FindMisspelledWords(text).IsEmpty());
    ScriptedCorrection correction({}); // any question fails the test
    EXPECT_EQ(checker.CorrectText(text, correction), text);
    EXPECT_TRUE(correction.asked.empty());
}

// Text as users type or paste it: control characters, marks, characters
// outside the BMP, combining marks, very long words and thousands of words.
wxString RandomText(std::mt19937& random, size_t length)
{
    static const wxChar kPool[] = L"aZ\u00E4\u00DF09 .,\t\n\r-\"'\u201E\u201C\u00AB\u00BB\u2013"
                                  L"\u2026\u00A0\u0301" L"\x01" L"\x1F" L"\x7F" L"\U0001F600\u20AC";
    const size_t poolSize = sizeof kPool / sizeof kPool[0] - 1;
    wxString text;
    for (size_t i = 0; i < length; ++i) {
        if (random() % 50 == 0)
            text += wxString(L'x', random() % 400); // a very long word
        text += kPool[random() % poolSize];
    }
    return text;
}

// Misspelled when the word has an odd length; suggests a shorter word.
class OddLengthChecker : public SpellChecker {
public:
    bool CheckWord(const wxString& word) override { return word.length() % 2 == 0; }
    wxArrayString GetSuggestions(const wxString& word) override
    {
        return wxArrayString(1, word.Left(1));
    }
};

TEST(SpellCheckerBadInputTest, RangesStayInsideTheTextAndKeepingChangesNothing)
{
    std::mt19937 random(44);
    OddLengthChecker checker;
    for (int round = 0; round < 200; ++round) {
        const wxString text = RandomText(random, round < 190 ? random() % 200 : 20000);
        const WordBoundaryList misspelled = checker.FindMisspelledWords(text);
        int32_t previousEnd = 0;
        for (const WordBoundary& range : misspelled) {
            ASSERT_LE(previousEnd, range.start);
            ASSERT_LT(range.start, range.end);
            ASSERT_LE(static_cast<size_t>(range.end), text.length());
            for (size_t edge : {size_t(range.start), size_t(range.end - 1)}) {
                ASSERT_FALSE(IsWordSeparator(text[edge]));
                ASSERT_FALSE(IsWordEdgeMark(text[edge]));
            }
            previousEnd = range.end;
        }
        ScriptedCorrection keepAll(
            std::vector<ScriptedAnswer>(misspelled.GetCount(), {WordCorrection::kKeep}));
        ASSERT_EQ(checker.CorrectText(text, keepAll), text);
        ASSERT_EQ(keepAll.asked.size(), misspelled.GetCount());
    }
}

} // namespace
