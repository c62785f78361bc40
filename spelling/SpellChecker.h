// Checks German text word by word. An implementation answers two questions
// about one word (is it spelled right, what could be meant); on top of them
// the checker finds the misspelled words of a text (the text box dialog
// underlines them) and corrects a text word by word, asking a WordCorrection
// what to do with each misspelled word (on OK of the text box dialog).
//
// The application keeps one checker for the run (GetSpellCheckerInstance).
// GUI thread only: Correct may run a modal dialog in the middle of
// CorrectText, and the engines keep state between calls.
#pragma once

#include "spelling/WordBoundaryList.h"

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>

class WordCorrection;

class SpellChecker : public wxObject {
public:
    // True when `word` is spelled correctly.
    virtual bool CheckWord(const wxString& word) = 0;
    // Suggested spellings of `word`, best first; may be empty.
    virtual wxArrayString GetSuggestions(const wxString& word) = 0;
    // The acknowledgement line of the dictionary in use, as the imprint
    // shows it; empty when no dictionary is in use.
    virtual wxString GetDictionaryCredit() const { return wxString(); }

    // The ranges of the misspelled words of `text` (see WordSplitting.h for
    // what a word is), in text order; empty when nothing is misspelled.
    WordBoundaryList FindMisspelledWords(const wxString& text);

    // `text` with the misspelled words replaced as `correction` decides.
    // Only misspelled words change: the characters between words, and the
    // marks trimmed off a word, are copied as they are. Suggestions are asked
    // for every misspelled word, also once every word is replaced without
    // asking (WordCorrection::kReplaceAll). An answer outside the five
    // decisions leaves the word as it is.
    wxString CorrectText(const wxString& text, WordCorrection& correction);

private:
    wxDECLARE_ABSTRACT_CLASS(SpellChecker);
};
