// Test doubles for spell checking: a checker with a fixed list of misspelled
// words that records what it is asked, and a correction that answers from a
// script and records what it was shown.
#pragma once

#include "spelling/SpellChecker.h"
#include "spelling/WordCorrection.h"

#include <map>
#include <string>
#include <vector>

// Misspelled words from a text such as L"Hauss=Haus,Hass Qwx=": words
// separated by spaces, each with its suggestions after '=', separated by ','.
class FakeSpellChecker : public SpellChecker {
public:
    explicit FakeSpellChecker(const wxString& misspelled);

    bool CheckWord(const wxString& word) override;
    wxArrayString GetSuggestions(const wxString& word) override;

    std::vector<wxString> checked;   // every word CheckWord saw, in order
    std::vector<wxString> suggested; // every word GetSuggestions saw

private:
    std::map<wxString, wxArrayString> misspelled_;
};

struct ScriptedAnswer {
    int code;
    const wchar_t* replacement = nullptr; // null: leave it as given
};

class ScriptedCorrection : public WordCorrection {
public:
    explicit ScriptedCorrection(std::vector<ScriptedAnswer> script) : script_(std::move(script)) {}

    // Answers the next scripted answer; a question beyond the script fails
    // the test and keeps the word.
    int Correct(const wxString& word, const wxArrayString& suggestions,
                wxString& replacement) override;

    std::vector<wxString> asked; // the words, in order
    std::vector<wxArrayString> shownSuggestions;

private:
    std::vector<ScriptedAnswer> script_;
    size_t next_ = 0;
};

// Words joined with '|', for readable comparisons.
std::string Joined(const std::vector<wxString>& words);
