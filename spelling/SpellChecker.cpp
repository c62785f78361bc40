/*
 * Finds and corrects misspelled words on top of CheckWord and GetSuggestions, which the derived
 * checkers supply. Both methods walk the ranges of SplitIntoWords; CorrectText builds a new string
 * and leaves the passed text alone, so cancelling can simply return it.
 */
#include "spelling/SpellChecker.h"

#include "spelling/WordCorrection.h"
#include "spelling/WordSplitting.h"

wxIMPLEMENT_ABSTRACT_CLASS(SpellChecker, wxObject);

WordBoundaryList SpellChecker::FindMisspelledWords(const wxString& text)
{
    WordBoundaryList misspelled;
    for (const WordBoundary& word : SplitIntoWords(text)) {
        if (!CheckWord(text.Mid(word.start, word.end - word.start)))
            misspelled.Add(word.start, word.end);
    }
    return misspelled;
}

wxString SpellChecker::CorrectText(const wxString& text, WordCorrection& correction)
{
    wxString result;
    size_t last = 0; // just after the last misspelled word handled
    bool replaceAll = false;
    for (const WordBoundary& range : SplitIntoWords(text)) {
        const size_t start = range.start;
        const size_t end = range.end;
        const wxString word = text.Mid(start, end - start);
        if (CheckWord(word))
            continue;
        const wxArrayString suggestions = GetSuggestions(word);
        if (replaceAll) {
            // Copies everything since the last replacement, then the new word. In "Das Huas ist"
            // with Huas at 4 to 8, this adds "Das ", and last becomes 8.
            result += text.Mid(last, start - last);
            result += suggestions.IsEmpty() ? word : suggestions[0];
            last = end;
            continue;
        }
        wxString replacement = word;
        switch (correction.Correct(word, suggestions, replacement)) {
        case WordCorrection::kReplaceAll:
            replaceAll = true;
            [[fallthrough]];
        case WordCorrection::kReplace:
            result += text.Mid(last, start - last);
            result += replacement;
            last = end;
            break;
        case WordCorrection::kKeepRest:
            // Earlier replacements stay; the text from last on, this word included, is copied as
            // it was.
            return result + text.Mid(last);
        case WordCorrection::kCancel:
            return text;
        default: // kKeep, and answers no correction gives
            // last stays put, so the kept word is copied along with the text before the next
            // replacement.
            break;
        }
    }
    return result + text.Mid(last);
}
