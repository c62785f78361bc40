// Decides, word by word, what SpellChecker::CorrectText does with each
// misspelled word. InteractiveWordCorrection asks the user in the spelling
// dialog; tests script the answers.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class WordCorrection {
public:
    // The answers of Correct.
    enum Decision {
        kReplace = 0,    // replace the word by `replacement`
        kKeep = 1,       // leave this occurrence as it is
        kReplaceAll = 2, // replace it, then every later misspelled word by its
                         // own first suggestion, without asking
        kKeepRest = 3,   // leave it and the whole rest of the text
        kCancel = 4,     // drop every change: the text stays as it was passed
    };

    virtual ~WordCorrection() = default;

    // On entry `replacement` holds the word itself; for kReplace and
    // kReplaceAll it holds on return what replaces the word (empty deletes
    // it). `suggestions` are the checker's, best first, and may be empty.
    virtual int Correct(const wxString& word, const wxArrayString& suggestions,
                        wxString& replacement) = 0;
};
