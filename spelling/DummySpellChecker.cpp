/*
 * Accepts each word and suggests nothing, so CorrectText returns its text unchanged.
 */
#include "spelling/DummySpellChecker.h"

wxIMPLEMENT_DYNAMIC_CLASS(DummySpellChecker, SpellChecker);

bool DummySpellChecker::CheckWord(const wxString&)
{
    return true;
}

wxArrayString DummySpellChecker::GetSuggestions(const wxString&)
{
    return wxArrayString();
}
