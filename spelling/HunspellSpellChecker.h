// The spell checker over hunspell and one dictionary pair (an affix file and
// a word list, such as Debian's de_DE.aff and de_DE.dic).
//
// Words cross to the engine in the dictionary's own encoding ("SET" in the
// affix file; UTF-8 for Debian's German dictionary). A word that encoding
// cannot hold is counted as correct and gets no suggestions.
//
// A pair that is missing, unreadable, empty or cut short, or whose engine
// rejects a few common words, leaves the checker unusable (IsUsable false):
// it then accepts every word like DummySpellChecker, never rejects them all.
// The creation rule (CreateSpellChecker) hands out only usable checkers.
// GUI thread only.
#pragma once

#include "spelling/SpellChecker.h"

#include <cstddef>
#include <memory>
#include <string>

class Hunspell;
class wxMBConv;

class HunspellSpellChecker : public SpellChecker {
public:
    // At most this many suggestions per word, in the engine's order.
    static constexpr size_t kMaxSuggestions = 10;

    // Opens the pair: first the affix file, then the word list (absolute
    // paths). Never fails; see IsUsable. The files are read here only.
    HunspellSpellChecker(const wxString& affixPath, const wxString& wordListPath);
    ~HunspellSpellChecker() override;

    // True when the pair opened and the engine accepts the probe words.
    bool IsUsable() const { return engine_ != nullptr; }
    const wxString& GetAffixPath() const { return affixPath_; }
    const wxString& GetWordListPath() const { return wordListPath_; }

    bool CheckWord(const wxString& word) override;
    wxArrayString GetSuggestions(const wxString& word) override;
    // From the affix file's header comment: the dictionary it derives from
    // (or the affix file's name), its version, copyright and licence, as far
    // as the comment names them. Empty when the checker is unusable.
    wxString GetDictionaryCredit() const override;

private:
    // False when the dictionary's encoding cannot hold `word`.
    bool Encode(const wxString& word, std::string& bytes) const;
    // "" when the bytes are not valid in the dictionary's encoding.
    wxString Decode(const std::string& bytes) const;

    wxString affixPath_;
    wxString wordListPath_;
    wxString credit_;
    std::unique_ptr<Hunspell> engine_;       // null while unusable
    std::unique_ptr<wxMBConv> conversion_;   // for encodings other than UTF-8
    bool utf8_ = true;

    wxDECLARE_CLASS(HunspellSpellChecker);
};
