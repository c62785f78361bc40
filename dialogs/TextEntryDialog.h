// The properties dialog of a text box: text, face, size, style, alignment,
// text colour, line spacing, background colour with opacity and border
// colour with width. While the user types it previews the text in the
// chosen font and colours, shows the fit hint in the warning colour while the
// text does not fit the box, and underlines misspelled words one second
// after the last change.
//
// Use: the editor's edit handler makes one for a text box (title "Text
// bearbeiten", the application's skin, the main window as parent), shows it
// modally and, only after OK, takes CreateCommand once and submits it. The
// dialog never changes the book. OK runs TransferDataFromWindow first, which
// may keep the dialog open (spelling cancelled, spine text too long).
//
// A box on the spine gets a reduced dialog: the background is the spine's,
// without opacity or border controls; a new background colour is applied to
// the whole spine.
//
// Untouched size and border fields keep the box's exact values: the fields
// show rounded display points and whole millimetres, and converting those
// back would change the box on every OK. Only a changed field converts.
// GUI thread only.
#pragma once

#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/string.h>

#include <memory>

class BookDocument;
class Command;
class CustomButton1;
class CustomSpinCtrl;
class GuiStyle;
class Spine;
class TextElement;
class WordBoundaryList;
class wxCheckBox;
class wxComboBox;
class wxRichTextCtrl;
class wxSpinEvent;
class wxStaticText;
class wxTimer;
class wxTimerEvent;

class TextEntryDialog : public wxDialog {
public:
    enum {
        kTextId = 6099,
        kAlignLeftId = 6100,
        kAlignRightId = 6101,
        kAlignCentreId = 6102,
        kAlignJustifyId = 6103,
        kSpellCheckId = 6104,
        kBackgroundColourId = 6105,
        kFaceId = 6106,
        kTextColourId = 6107,
        kSizeId = 6108,
        kLineSpacingId = 6109,
        kStyleNormalId = 6110,
        kStyleBoldId = 6111,
        kStyleItalicId = 6112,
        kStyleBoldItalicId = 6113,
        kOpacityId = 6115,
        kBorderWidthId = 6116,
        kBorderColourId = 6117,
        kSpellTimerId = 6118,
    };
    // The pause after the last change before the spelling run, in ms.
    static constexpr int kSpellDelay = 1000;

    // Built, filled from the element, previewed and fit-checked, client size
    // 960 x 700, centred on the parent; not shown. No spelling run yet.
    TextEntryDialog(TextElement* element, GuiStyle* style, wxWindow* parent,
                    const wxString& title);
    ~TextEntryDialog() override;

    // With spell checking on, the interactive correction of the text (false,
    // text unchanged, when the user cancels it); then, for a spine text that
    // does not fit, the notice "Text zu lang" and false.
    bool TransferDataFromWindow() override;

    // The change as one command, owned by the caller: a PropertiesCommand, or
    // for a spine text with a background the compound "Buchrücken ändern".
    // May ask whether the box should grow when the text does not fit.
    std::unique_ptr<Command> CreateCommand(BookDocument* document);

    // The text with combining accents composed; what is measured, checked
    // and stored.
    wxString GetText() const;
    // The chosen face, style and weight at the preview size, or at the
    // document size (the box's own size while the size field is untouched).
    wxFont GetSelectedFont(bool documentSize) const;
    void UpdatePreview();
    // Shows the fit hint in the warning colour while the text does not fit,
    // hides it otherwise; true when the text fits.
    bool CheckFit();
    void UpdateMisspelledWords();

    // Spell checking for the whole run: on at start, not saved.
    static bool IsSpellCheckingOn() { return spellCheckingOn_; }
    static void SetSpellCheckingOn(bool on) { spellCheckingOn_ = on; }

    wxTimer* GetSpellTimer() const { return spellTimer_.get(); }
    const WordBoundaryList* GetMisspelledWords() const { return misspelled_.get(); }
    wxStaticText* GetFitHint() const { return fitHint_; }

private:
    // The container when it is a spine, else null.
    Spine* GetSpine() const;
    int GetAlignment() const;
    int DocumentFontSize() const;
    int32_t DocumentBorderWidth() const;
    void BuildControls(wxWindow* content);
    wxWindow* BuildTextGroup(wxWindow* parent);
    wxWindow* BuildFontGroup(wxWindow* parent);
    wxWindow* BuildBackgroundGroup(wxWindow* parent);
    wxWindow* BuildBorderGroup(wxWindow* parent);
    CustomButton1* MakeToggle(wxWindow* parent, int id, const wxString& tooltip,
                              const wxString& word);
    void SelectInitialValues();
    void Activate(CustomButton1* const (&group)[4], int id);

    void OnAlign(wxCommandEvent& event);
    void OnStyle(wxCommandEvent& event);
    void OnTextColour(wxCommandEvent& event);
    void OnBackgroundColour(wxCommandEvent& event);
    void OnBorderColour(wxCommandEvent& event);
    void OnSpellCheckToggled(wxCommandEvent& event);
    void OnFontChanged(wxCommandEvent& event);
    void OnFontSizeChanged(wxSpinEvent& event);
    void OnFitInputChanged(wxSpinEvent& event);
    void OnOpacityChanged(wxSpinEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void OnSpellTimer(wxTimerEvent& event);

    TextElement* element_;
    // A copy of the box for the fit check, made on first use.
    std::unique_ptr<TextElement> fitProbe_;
    wxRichTextCtrl* text_ = nullptr;
    std::unique_ptr<wxTimer> spellTimer_;
    std::unique_ptr<WordBoundaryList> misspelled_;
    wxColour backgroundColour_;
    wxColour textColour_;
    wxColour borderColour_;
    // Left, centred, right, justified; normal, bold, italic, bold italic.
    CustomButton1* alignButtons_[4] = {};
    CustomButton1* styleButtons_[4] = {};
    wxComboBox* faces_ = nullptr;
    CustomSpinCtrl* size_ = nullptr;
    CustomSpinCtrl* lineSpacing_ = nullptr;
    wxCheckBox* spellCheck_ = nullptr;
    CustomSpinCtrl* borderWidth_ = nullptr;
    CustomSpinCtrl* opacity_ = nullptr;
    CustomButton1* backgroundButton_ = nullptr;
    wxStaticText* fitHint_ = nullptr;
    GuiStyle* style_;

    bool spine_ = false;
    int dpi_ = 300;
    // What the size and border fields showed when the dialog opened.
    int shownSize_ = 0;
    int shownBorder_ = 0;

    static bool spellCheckingOn_;

    wxDECLARE_EVENT_TABLE();
};
