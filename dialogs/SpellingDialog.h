// The question the spelling run asks about one misspelled word: the word in
// an edit field, the checker's suggestions below it, and beside them the
// answers "Ersetzen" (6002), "Überspringen" (6003), "Alle ersetzen" (6004),
// "Alle überspringen" (6005) and "Abbrechen" (wxID_CANCEL, also Escape).
// Selecting a suggestion copies it into the edit field; a double click on
// one (or Enter in the list) answers "Ersetzen" with it.
//
// Use: InteractiveWordCorrection makes one per correction run and, for each
// word, calls SetWord and SetSuggestions, shows it modally (the result is
// the id of the answer) and reads GetReplacement. It stays hidden in
// between. GUI thread only.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class CustomTextCtrl;
class GuiStyle;
class wxListBox;

class SpellingDialog : public wxDialog {
public:
    enum {
        kWordId = 6000,
        kSuggestionsId = 6001,
        kReplaceId = 6002,
        kSkipId = 6003,
        kReplaceAllId = 6004,
        kSkipAllId = 6005,
    };

    // Laid out and centred on `parent`, hidden.
    SpellingDialog(GuiStyle* style, wxWindow* parent, const wxString& title);

    // Puts `word` into the edit field.
    void SetWord(const wxString& word);
    // Fills the list with the suggestions in their order, none selected.
    void SetSuggestions(const wxArrayString& suggestions);
    // The edit field's text as it is now.
    wxString GetReplacement() const;

private:
    void OnAnswer(wxCommandEvent& event);
    void OnSuggestionSelected(wxCommandEvent& event);
    void OnSuggestionActivated(wxCommandEvent& event);

    CustomTextCtrl* word_;
    wxListBox* suggestions_;

    wxDECLARE_EVENT_TABLE();
};
