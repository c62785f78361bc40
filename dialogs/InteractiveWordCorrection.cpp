/*
 * Runs the same SpellingDialog for each word and maps the id from ShowModal to a decision, writing
 * replacement only for the two replace answers.
 */
#include "dialogs/InteractiveWordCorrection.h"

#include "dialogs/SpellingDialog.h"

InteractiveWordCorrection::InteractiveWordCorrection(GuiStyle* style, wxWindow* parent)
    : dialog_(std::make_unique<SpellingDialog>(style, parent, L"Rechtschreibprüfung"))
{
}

// Defined here because deleting the dialog through unique_ptr needs the complete SpellingDialog
// type.
InteractiveWordCorrection::~InteractiveWordCorrection() = default;

int InteractiveWordCorrection::Correct(const wxString& word, const wxArrayString& suggestions,
                                       wxString& replacement)
{
    dialog_->SetWord(word);
    dialog_->SetSuggestions(suggestions);
    switch (dialog_->ShowModal()) {
    case SpellingDialog::kReplaceId:
        replacement = dialog_->GetReplacement();
        return kReplace;
    case SpellingDialog::kSkipId:
        return kKeep;
    case SpellingDialog::kReplaceAllId:
        replacement = dialog_->GetReplacement();
        return kReplaceAll;
    case SpellingDialog::kSkipAllId:
        return kKeepRest;
    // Takes wxID_CANCEL and leaves replacement as it was passed in.
    default:
        cancelled_ = true;
        return kCancel;
    }
}
