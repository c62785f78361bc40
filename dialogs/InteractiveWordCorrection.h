// Asks the user what to do with each misspelled word: shows the word and its
// suggestions in a SpellingDialog titled "Rechtschreibprüfung" and turns the
// answer into a WordCorrection decision. Cancelling (button or Escape) gives
// kCancel and sets the cancelled flag, which stays set.
//
// Use: the text box dialog makes one per confirmation, passes it to
// SpellChecker::CorrectText, then asks IsCancelled. The spelling dialog is
// made hidden with this object, shown once per misspelled word, and
// destroyed with it. GUI thread only.
#pragma once

#include "spelling/WordCorrection.h"

#include <memory>

class GuiStyle;
class SpellingDialog;
class wxWindow;

class InteractiveWordCorrection : public WordCorrection {
public:
    InteractiveWordCorrection(GuiStyle* style, wxWindow* parent);
    ~InteractiveWordCorrection() override;

    int Correct(const wxString& word, const wxArrayString& suggestions,
                wxString& replacement) override;

    bool IsCancelled() const { return cancelled_; }
    SpellingDialog* GetDialog() const { return dialog_.get(); }

private:
    std::unique_ptr<SpellingDialog> dialog_;
    bool cancelled_ = false;
};
