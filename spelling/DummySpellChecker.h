// The checker without a dictionary: every word is right and nothing is ever
// suggested, so no word is underlined and correcting a text asks nothing.
// The application uses it when no usable dictionary is installed.
#pragma once

#include "spelling/SpellChecker.h"

class DummySpellChecker : public SpellChecker {
public:
    bool CheckWord(const wxString& word) override;
    wxArrayString GetSuggestions(const wxString& word) override;

private:
    wxDECLARE_DYNAMIC_CLASS(DummySpellChecker);
};
