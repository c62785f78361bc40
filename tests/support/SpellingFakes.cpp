/*
 * Answers spelling questions from prepared data, so callers can be tested without a dictionary or
 * a dialog. The checker looks words up in a map that its constructor fills once; the correction
 * steps through its script with an index that only moves forward. Both record each question before
 * they answer it, so a test can compare words and order afterwards.
 */
#include "tests/support/SpellingFakes.h"

#include <gtest/gtest.h>
#include <wx/tokenzr.h>

FakeSpellChecker::FakeSpellChecker(const wxString& misspelled)
{
    // Escape character 0 turns off wxSplit's backslash escaping. Two spaces in a row give an empty
    // entry, which is skipped.
    for (const wxString& entry : wxSplit(misspelled, L' ', 0)) {
        if (entry.empty())
            continue;
        // Without a '=' the suggestions are empty and BeforeFirst gives the whole entry, so "Qwx"
        // and "Qwx=" mean the same.
        const wxString suggestions = entry.AfterFirst(L'=');
        misspelled_[entry.BeforeFirst(L'=')] =
            suggestions.empty() ? wxArrayString() : wxSplit(suggestions, L',', 0);
    }
}

bool FakeSpellChecker::CheckWord(const wxString& word)
{
    checked.push_back(word);
    return misspelled_.count(word) == 0;
}

wxArrayString FakeSpellChecker::GetSuggestions(const wxString& word)
{
    suggested.push_back(word);
    const auto found = misspelled_.find(word);
    return found == misspelled_.end() ? wxArrayString() : found->second;
}

int ScriptedCorrection::Correct(const wxString& word, const wxArrayString& suggestions,
                                wxString& replacement)
{
    asked.push_back(word);
    shownSuggestions.push_back(suggestions);
    EXPECT_EQ(replacement, word) << "the replacement must start as the word";
    if (next_ >= script_.size()) {
        ADD_FAILURE() << "unexpected question about " << word.utf8_str();
        return kKeep;
    }
    const ScriptedAnswer& answer = script_[next_++];
    if (answer.replacement)
        replacement = answer.replacement;
    return answer.code;
}

std::string Joined(const std::vector<wxString>& words)
{
    std::string joined;
    for (const wxString& word : words) {
        if (!joined.empty())
            joined += '|';
        joined += word.utf8_str();
    }
    return joined;
}
