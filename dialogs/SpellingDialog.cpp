/*
 * Shows one word with its suggestions and ends the modal loop with the id of the chosen answer.
 * The controls are built once and refilled for each word: SetWord and SetSuggestions before
 * ShowModal, GetReplacement after it. The edit field is where the paths meet: typing changes it,
 * the list handlers copy into it, and GetReplacement reads it alone.
 */
#include "dialogs/SpellingDialog.h"

#include "controls/ControlDecorator.h"
#include "controls/CustomButton2.h"
#include "controls/CustomPanel.h"
#include "controls/CustomTextCtrl.h"
#include "controls/GuiStyle.h"
#include "foundation/platform/ScrollBars.h"

#include <wx/listbox.h>
#include <wx/sizer.h>

// wxID_CANCEL has no entry, so wxDialog handles it and ends the loop with that id.
wxBEGIN_EVENT_TABLE(SpellingDialog, wxDialog)
    EVT_BUTTON(SpellingDialog::kReplaceId, SpellingDialog::OnAnswer)
    EVT_BUTTON(SpellingDialog::kSkipId, SpellingDialog::OnAnswer)
    EVT_BUTTON(SpellingDialog::kReplaceAllId, SpellingDialog::OnAnswer)
    EVT_BUTTON(SpellingDialog::kSkipAllId, SpellingDialog::OnAnswer)
    EVT_LISTBOX(SpellingDialog::kSuggestionsId, SpellingDialog::OnSuggestionSelected)
    EVT_LISTBOX_DCLICK(SpellingDialog::kSuggestionsId, SpellingDialog::OnSuggestionActivated)
wxEND_EVENT_TABLE()

namespace {

constexpr int kGap = 4;

} // namespace

SpellingDialog::SpellingDialog(GuiStyle* style, wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCLIP_CHILDREN | wxBORDER_NONE, L"textBox")
{
    style->ApplyToDialog(this);
    // Borderless dialogs have no title bar: the skin's frame shows the title.
    ControlDecorator* frame = style->CreateDialogDecorator(this);
    frame->SetLabel(title);
    auto* content = new CustomPanel(style, frame);

    word_ = new CustomTextCtrl(style, content, kWordId, wxString(), wxDefaultPosition,
                               wxDefaultSize, 0, L"CustomTextCtrl");
    // Room for a few suggestions, so the dialog keeps its size from word to word.
    suggestions_ = new wxListBox(content, kSuggestionsId, wxDefaultPosition,
                                 FromDIP(wxSize(220, 150)), 0, nullptr, wxLB_SINGLE,
                                 wxDefaultValidator, L"listBox");
    ShowFixedScrollBars(*suggestions_);
    auto* wordColumn = new wxBoxSizer(wxVERTICAL);
    wordColumn->Add(word_, 0, wxEXPAND);
    wordColumn->AddSpacer(kGap);
    wordColumn->Add(suggestions_, 1, wxEXPAND);

    const struct {
        int id;
        const wchar_t* label;
    } answers[] = {
        {kReplaceId, L"Ersetzen"},
        {kSkipId, L"Überspringen"},
        {kReplaceAllId, L"Alle ersetzen"},
        {kSkipAllId, L"Alle überspringen"},
        {wxID_CANCEL, L"Abbrechen"},
    };
    auto* buttonColumn = new wxBoxSizer(wxVERTICAL);
    for (const auto& answer : answers) {
        // The gap goes above every button but the first, which is recognised by its id, so
        // kReplaceId has to stay at the head of answers.
        if (answer.id != kReplaceId)
            buttonColumn->AddSpacer(kGap);
        buttonColumn->Add(style->CreateDialogButton(content, answer.id, answer.label), 0,
                          wxEXPAND);
    }

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(wordColumn, 1, wxEXPAND | wxALL, kGap);
    row->Add(buttonColumn, 0, wxTOP | wxBOTTOM | wxRIGHT, kGap);
    content->SetSizer(row);
    frame->SetContent(content);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(frame, 1, wxEXPAND);
    // The size is settled here, while field and list are still empty; filling them later does not
    // fit the dialog again.
    SetSizerAndFit(sizer);
    CentreOnParent();
}

void SpellingDialog::SetWord(const wxString& word)
{
    word_->ChangeValue(word);
}

void SpellingDialog::SetSuggestions(const wxArrayString& suggestions)
{
    // Removes the previous word's suggestions, also when the new word has none.
    suggestions_->Clear();
    if (!suggestions.IsEmpty())
        suggestions_->Append(suggestions);
    // With nothing selected, the edit field keeps the word from SetWord until the user types or
    // picks.
    suggestions_->SetSelection(wxNOT_FOUND);
}

wxString SpellingDialog::GetReplacement() const
{
    return word_->GetValue();
}

void SpellingDialog::OnAnswer(wxCommandEvent& event)
{
    // EndModal is valid only inside ShowModal. The button's id becomes the result, which
    // InteractiveWordCorrection switches on.
    if (IsModal())
        EndModal(event.GetId());
}

void SpellingDialog::OnSuggestionSelected(wxCommandEvent&)
{
    // The list may have no selection, and wxNOT_FOUND is not an index GetString accepts.
    const int index = suggestions_->GetSelection();
    if (index != wxNOT_FOUND)
        word_->ChangeValue(suggestions_->GetString(index));
}

void SpellingDialog::OnSuggestionActivated(wxCommandEvent& event)
{
    // The click before the double click has already copied the suggestion.
    OnSuggestionSelected(event);
    // Gives the same result as the "Ersetzen" button, so the caller goes on to read the suggestion
    // through GetReplacement.
    if (IsModal())
        EndModal(kReplaceId);
}
