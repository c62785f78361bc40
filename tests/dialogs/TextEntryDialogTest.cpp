// The text box dialog on boxes of a demo photo book (A4, 300 dpi), in the
// demo skin with the demo archive's fonts. Controls are driven through the
// events they send; colour choosers, spelling questions and message boxes
// are answered by script.

#include "shell/Application.h"
#include "controls/CustomButton.h"
#include "controls/GuiStyle.h"
#include "dialogs/ColourPick.h"
#include "dialogs/SpellingDialog.h"
#include "dialogs/TextEntryDialog.h"
#include "spelling/WordBoundaryList.h"
#include "document/BookDocument.h"
#include "document/Command.h"
#include "document/CompoundCommand.h"
#include "document/PropertiesCommand.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/FacingPages.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "render/FontRegistry.h"
#include "render/RotatedImageProxy.h"
#include "render/TextBlock.h"
#include "resources/PageLayout.h"
#include "tests/dialogs/DialogBookFixture.h"
#include "tests/dialogs/DialogKeys.h"
#include "tests/support/DictionaryFixtures.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <deque>
#include <fstream>
#include <memory>

namespace {

const wxColour kWhite(255, 255, 255);
const wxColour kRed(200, 0, 0);

class TextEntryDialogTest : public DialogBookFixture {
protected:
    void SetUp() override
    {
        // The flag is static and shared by the dialogs of the process, so each test starts with
        // spelling on, whatever ran before it.
        TextEntryDialog::SetSpellCheckingOn(true);
        DialogBookFixture::SetUp();
    }

    void TearDown() override
    {
        // The dialog was opened on a box of document_'s book and goes while the box still exists;
        // the base class then clears the commands.
        dialog_.reset();
        DialogBookFixture::TearDown();
        TextEntryDialog::SetSpellCheckingOn(true);
    }

    // A text box of 800 x 400 at (100, 100) on a page, or on the spine.
    TextElement* AddBox(ElementContainer* container, const wxString& text,
                        const wxString& face = L"DejaVu Sans", int size = 101)
    {
        auto box = std::make_unique<TextElement>(container->GetRoot(), 100, 100, 800, 400);
        box->SetFontFace(face, size, FontInfo::kNormalStyle, FontInfo::kNormalWeight);
        box->GetTextBlock().SetText(text);
        // The container now owns the box, and the pointer stays usable until the box is removed
        // from it. The cast relies on AddElement answering the element it was given.
        return static_cast<TextElement*>(container->AddElement(std::move(box)));
    }

    TextEntryDialog* Open(TextElement* box)
    {
        // The new dialog is complete before the assignment destroys a previous one. Tests that
        // remove the box call dialog_.reset() first, so no dialog is left open on a deleted box.
        dialog_ = std::make_unique<TextEntryDialog>(box, GetApplication()->GetSkin(), nullptr,
                                                    L"Text bearbeiten");
        return dialog_.get();
    }

    template <class T> T* Find(int id)
    {
        // dynamic_cast gives null both for a missing id and for a control of another class. The
        // failure is recorded with the id, but the caller still gets the null pointer, as a
        // function that returns a value cannot use ASSERT_NE.
        T* window = dynamic_cast<T*>(dialog_->FindWindow(id));
        EXPECT_NE(window, nullptr) << "no control " << id;
        return window;
    }

    wxRichTextCtrl* Text() { return Find<wxRichTextCtrl>(TextEntryDialog::kTextId); }
    CustomButton* Button(int id) { return Find<CustomButton>(id); }

    void Press(int id) { PressButton(dialog_.get(), id); }
    void Spin(int id, int value) { SpinField(dialog_.get(), id, value); }

    void Tick(bool on)
    {
        auto* check = Find<wxCheckBox>(TextEntryDialog::kSpellCheckId);
        // SetValue changes the check mark without sending an event, so the event a user's click
        // causes is built and processed by hand. The dialog has reacted by the time Tick returns.
        check->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, TextEntryDialog::kSpellCheckId);
        event.SetEventObject(check);
        event.SetInt(on);
        check->GetEventHandler()->ProcessEvent(event);
    }

    void ChooseFace(const wxString& face)
    {
        auto* faces = Find<wxComboBox>(TextEntryDialog::kFaceId);
        // FindString ignores case by default, so "dejavu serif" also finds a face listed with
        // capitals.
        const int index = faces->FindString(face);
        ASSERT_NE(index, wxNOT_FOUND) << face;
        faces->SetSelection(index);
        wxCommandEvent event(wxEVT_COMBOBOX, TextEntryDialog::kFaceId);
        event.SetEventObject(faces);
        event.SetInt(index);
        faces->GetEventHandler()->ProcessEvent(event);
    }

    // What the user typing sees: the field changes and reports it.
    void Type(const wxString& text) { Text()->SetValue(text); }

    void FireSpellTimer()
    {
        // The event carries the id of the dialog's own timer, so it reaches the same handler as a
        // real expiry, without a wait for the delay.
        wxTimerEvent event(*dialog_->GetSpellTimer());
        dialog_->GetEventHandler()->ProcessEvent(event);
    }

    // The hint counts as warning when its background differs from the skin's dialog colour;
    // whether it is visible is checked separately.
    bool Warns() { return dialog_->GetFitHint()->GetBackgroundColour() != DialogBackground(); }
    wxColour DialogBackground() { return GetApplication()->GetSkin()->GetDialogBackgroundColour(); }

    // The character positions the field shows underlined.
    std::vector<long> Underlined()
    {
        std::vector<long> positions;
        // Each character is asked for its own style, since one query over a range could not tell
        // which characters differ. GetLastPosition is the place behind the last character: a text
        // of 22 characters is read at 0 to 21.
        for (long i = 0; i < Text()->GetLastPosition(); ++i) {
            wxRichTextAttr attr;
            if (Text()->GetStyle(i, attr) && attr.HasFontUnderlined() &&
                attr.GetFontUnderlined())
                positions.push_back(i);
        }
        return positions;
    }

    // The end is not included: Range(4, 9) is 4, 5, 6, 7, 8, the form Underlined returns.
    static std::vector<long> Range(long from, long to)
    {
        std::vector<long> positions;
        for (long i = from; i < to; ++i)
            positions.push_back(i);
        return positions;
    }

    std::unique_ptr<TextEntryDialog> dialog_;
};

// Answers the colour questions from a queue for the life of the object:
// each answer is the chosen colour, or the invalid colour for cancel.
class ScriptedColours {
public:
    ScriptedColours()
    {
        // The picker holds `this`, so the object has to stay in place while it is installed. The
        // picker it replaces is kept for the destructor.
        previous_ = SetColourPickerForTesting([this](wxWindow*, const wxColour& initial) {
            asked_.push_back(initial);
            // With no answer left a question counts as cancelled, but it is still recorded in
            // asked_, so a surplus question shows in the count.
            if (answers_.empty())
                return wxColour();
            const wxColour answer = answers_.front();
            answers_.pop_front();
            return answer;
        });
    }
    // Runs before the members are destroyed, so no picker is left installed that refers to the
    // dead queue.
    ~ScriptedColours() { SetColourPickerForTesting(previous_); }

    void Answer(const wxColour& colour) { answers_.push_back(colour); }
    // The colours the questions started from.
    const std::vector<wxColour>& Asked() const { return asked_; }

private:
    std::deque<wxColour> answers_;
    std::vector<wxColour> asked_;
    ColourPicker previous_;
};

TEST_F(TextEntryDialogTest, OpensWithTheBoxValues)
{
    struct Case {
        const wchar_t* face;
        int size;
        int32_t border;
        int alignment;
        int weight;
        int style;
        int shownSize;
        int shownBorder;
        int activeAlign;
        int activeStyle;
    };
    // The size shown is the stored size * 96 / 300, limited to 6 to 1000: 101 gives 32, 300 gives
    // 96, and 15 gives 4.8 and so 6. The border is shown in millimetres: 6 pixels are 0.51 and so
    // 1, 5 are 0.42 and so 0. Weight and style together select one button, for example 700 with 90
    // bold and 400 with 93 italic.
    const Case kCases[] = {
        {L"DejaVu Sans", 101, 6, TextBlock::kLeft, 400, 90, 32, 1,
         TextEntryDialog::kAlignLeftId, TextEntryDialog::kStyleNormalId},
        {L"DejaVu Sans", 15, 5, TextBlock::kCentre, 700, 90, 6, 0,
         TextEntryDialog::kAlignCentreId, TextEntryDialog::kStyleBoldId},
        {L"DejaVu Serif", 300, 0, TextBlock::kRight, 400, 93, 96, 0,
         TextEntryDialog::kAlignRightId, TextEntryDialog::kStyleItalicId},
        // Damaged values: the fields clamp what they show.
        {L"DejaVu Sans", 0, 100000, TextBlock::kJustified, 700, 93, 6, 10,
         TextEntryDialog::kAlignJustifyId, TextEntryDialog::kStyleBoldItalicId},
        {L"DejaVu Sans", 1000000, -4, TextBlock::kLeft, 400, 90, 1000, 0,
         TextEntryDialog::kAlignLeftId, TextEntryDialog::kStyleNormalId},
    };
    const int alignIds[] = {TextEntryDialog::kAlignLeftId, TextEntryDialog::kAlignCentreId,
                            TextEntryDialog::kAlignRightId, TextEntryDialog::kAlignJustifyId};
    const int styleIds[] = {TextEntryDialog::kStyleNormalId, TextEntryDialog::kStyleBoldId,
                            TextEntryDialog::kStyleItalicId, TextEntryDialog::kStyleBoldItalicId};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.face << " " << c.size << " " << c.border);
        TextElement* box = AddBox(Page(), L"Ein Text", c.face);
        box->SetFontFace(c.face, c.size, c.style, c.weight);
        box->SetBorderWidth(c.border);
        box->GetTextBlock().hAlign = c.alignment;
        box->GetTextBlock().SetLineSpacing(120);
        Open(box);
        EXPECT_EQ(Text()->GetValue(), L"Ein Text");
        EXPECT_EQ(Find<wxComboBox>(TextEntryDialog::kFaceId)->GetValue().Lower(),
                  wxString(c.face).Lower());
        EXPECT_EQ(Find<wxSpinCtrl>(TextEntryDialog::kSizeId)->GetValue(), c.shownSize);
        EXPECT_EQ(Find<wxSpinCtrl>(TextEntryDialog::kBorderWidthId)->GetValue(), c.shownBorder);
        EXPECT_EQ(Find<wxSpinCtrl>(TextEntryDialog::kLineSpacingId)->GetValue(), 120);
        // No background colour: the opacity shows 0 whatever the box holds.
        EXPECT_EQ(Find<wxSpinCtrl>(TextEntryDialog::kOpacityId)->GetValue(), 0);
        for (int id : alignIds)
            EXPECT_EQ(Button(id)->IsActive(), id == c.activeAlign) << id;
        for (int id : styleIds)
            EXPECT_EQ(Button(id)->IsActive(), id == c.activeStyle) << id;
        EXPECT_EQ(dialog_->GetName(), L"textBox");
        EXPECT_EQ(dialog_->GetClientSize(), dialog_->FromDIP(wxSize(960, 700)));
        dialog_.reset();
        Page()->RemoveAllElements();
    }
}

TEST_F(TextEntryDialogTest, AnUnknownFaceOpensOnTheFirstFaceOfTheList)
{
    TextElement* box = AddBox(Page(), L"Text", L"Keine Solche Schrift");
    Open(box);
    auto* faces = Find<wxComboBox>(TextEntryDialog::kFaceId);
    ASSERT_GT(faces->GetCount(), 0u);
    EXPECT_EQ(faces->GetSelection(), 0);
    EXPECT_NE(FindFontInfo(faces->GetValue()), nullptr);
    EXPECT_TRUE(dialog_->GetSelectedFont(true).IsOk());
}

TEST_F(TextEntryDialogTest, StyleButtonsFollowTheVariantsOfTheFace)
{
    TextElement* box = AddBox(Page(), L"Text");
    // Bold is set here so that the active style is one the serif face lacks, once the face changes
    // below.
    box->SetFontFace(L"DejaVu Sans", 101, FontInfo::kNormalStyle, FontInfo::kBoldWeight);
    Open(box);
    // The demo's sans face has regular and bold, its serif face only regular.
    EXPECT_TRUE(Button(TextEntryDialog::kStyleNormalId)->IsEnabled());
    EXPECT_TRUE(Button(TextEntryDialog::kStyleBoldId)->IsEnabled());
    EXPECT_FALSE(Button(TextEntryDialog::kStyleItalicId)->IsEnabled());
    ChooseFace(L"dejavu serif");
    EXPECT_TRUE(Button(TextEntryDialog::kStyleNormalId)->IsEnabled());
    EXPECT_FALSE(Button(TextEntryDialog::kStyleBoldId)->IsEnabled());
    EXPECT_FALSE(Button(TextEntryDialog::kStyleItalicId)->IsEnabled());
    EXPECT_FALSE(Button(TextEntryDialog::kStyleBoldItalicId)->IsEnabled());
    // The active button stays active although it is disabled now.
    EXPECT_TRUE(Button(TextEntryDialog::kStyleBoldId)->IsActive());
    // Bold is still selected for a face without a bold variant, and a font must come out of that
    // combination all the same.
    EXPECT_TRUE(dialog_->GetSelectedFont(false).IsOk());
}

TEST_F(TextEntryDialogTest, PreviewColoursAndAlignment)
{
    struct Case {
        const char* name;
        wxColour text;
        wxColour background;
        int opacity;
        wxColour shownBackground;
        wxColour shownText;
    };
    // Half opacity mixes the background evenly with white: (0, 100, 200) becomes 127.5, 177.5 and
    // 227.5, rounded up to (128, 178, 228). White text is shown as light grey where no background
    // is set, as white on the white field could not be read; on the mixed colour it stays white.
    const Case kCases[] = {
        {"white text without background", kWhite, wxColour(), 100, kWhite,
         wxColour(240, 240, 240)},
        {"dark text without background", wxColour(10, 20, 30), wxColour(), 100, kWhite,
         wxColour(10, 20, 30)},
        {"background at half opacity", kWhite, wxColour(0, 100, 200), 50,
         wxColour(128, 178, 228), kWhite},
        {"opaque background", wxColour(0, 0, 0), kRed, 100, kRed, wxColour(0, 0, 0)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TextElement* box = AddBox(Page(), L"Vorschau");
        box->GetTextBlock().SetColour(c.text);
        box->SetBackgroundColour(c.background);
        box->SetOpacity(c.opacity);
        Open(box);
        EXPECT_EQ(Text()->GetBackgroundColour(), c.shownBackground);
        wxRichTextAttr attr;
        // Position 1 lies inside the text, so this reads the style of a real character rather than
        // the control's default.
        ASSERT_TRUE(Text()->GetStyle(1, attr));
        EXPECT_EQ(attr.GetTextColour(), c.shownText);
        EXPECT_EQ(attr.GetBackgroundColour(), c.shownBackground);
        dialog_.reset();
        Page()->RemoveAllElements();
    }

    Open(AddBox(Page(), L"Vorschau"));
    // Left comes last, so that it has a justified text to change; as the first entry it could pass
    // without any effect on a text already aligned left.
    const struct {
        int id;
        wxTextAttrAlignment alignment;
    } kButtons[] = {
        {TextEntryDialog::kAlignRightId, wxTEXT_ALIGNMENT_RIGHT},
        {TextEntryDialog::kAlignCentreId, wxTEXT_ALIGNMENT_CENTRE},
        {TextEntryDialog::kAlignJustifyId, wxTEXT_ALIGNMENT_JUSTIFIED},
        {TextEntryDialog::kAlignLeftId, wxTEXT_ALIGNMENT_LEFT},
    };
    for (const auto& b : kButtons) {
        Press(b.id);
        wxRichTextAttr attr;
        ASSERT_TRUE(Text()->GetStyle(1, attr));
        EXPECT_EQ(attr.GetAlignment(), b.alignment) << b.id;
        EXPECT_TRUE(Button(b.id)->IsActive());
    }
}

TEST_F(TextEntryDialogTest, TheFitHintWarnsWhileTheTextDoesNotFit)
{
    TextElement* box = AddBox(Page(), L"Kurz");
    box->SetFontFace(L"DejaVu Sans", 60, FontInfo::kNormalStyle, FontInfo::kNormalWeight);
    struct Step {
        const char* name;
        std::function<void()> change;
        bool warns;
    };
    const wxString lines = L"eins\nzwei\ndrei\nvier\nfünf\nsechs\nsieben\nacht\nneun\nzehn";
    // Each step starts from what the steps before it left behind. The four lines are typed at size
    // 20 and fit; the larger spacing, and later the 10 mm border (118 pixels in a box 400 high),
    // then make the same text too large.
    const std::vector<Step> kSteps = {
        {"opened", [] {}, false},
        {"many lines typed", [&] { Type(lines); }, true},
        {"text shortened", [&] { Type(L"Kurz"); }, false},
        {"size grown", [&] { Spin(TextEntryDialog::kSizeId, 400); }, true},
        {"size back", [&] { Spin(TextEntryDialog::kSizeId, 20); }, false},
        {"four lines", [&] { Type(L"eins\nzwei\ndrei\nvier"); }, false},
        {"line spacing grown", [&] { Spin(TextEntryDialog::kLineSpacingId, 200); }, true},
        {"line spacing back", [&] { Spin(TextEntryDialog::kLineSpacingId, 60); }, false},
        {"border grown", [&] { Spin(TextEntryDialog::kBorderWidthId, 10); }, true},
    };
    Open(box);
    const wxPoint field = Text()->GetPosition();
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(Warns(), step.warns);
        // The hint is there only while the text does not fit (it stood over
        // every text that fitted, an empty one too); its room stays, so the
        // field does not jump as the customer types.
        EXPECT_EQ(dialog_->GetFitHint()->IsShown(), step.warns);
        // The layout is run at once, so a hint that gave up its room on hiding would already have
        // moved the field.
        dialog_->Layout();
        EXPECT_EQ(Text()->GetPosition(), field);
    }
}

// An empty box needs no room at all: whatever its size and font, the hint
// stays away until text is typed that does not fit.
TEST_F(TextEntryDialogTest, ANewEmptyBoxDoesNotWarn)
{
    struct Case {
        const char* name;
        wxSize size;
        int points;
    };
    // The last two boxes have no room for a single line, so a check that counted an empty text as
    // one line would warn there.
    const Case kCases[] = {
        {"usual box", wxSize(800, 400), 20},
        {"large font", wxSize(800, 400), 400},
        {"box smaller than a line", wxSize(40, 10), 60},
        {"box without size", wxSize(0, 0), 20},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TextElement* box = AddBox(Page(), wxString());
        box->SetSize(c.size);
        box->SetFontFace(L"DejaVu Sans", c.points, FontInfo::kNormalStyle, FontInfo::kNormalWeight);
        Open(box);
        EXPECT_EQ(dialog_->GetText(), wxString());
        EXPECT_FALSE(Warns());
        EXPECT_FALSE(dialog_->GetFitHint()->IsShown());
        wxString lines;
        // Forty lines are too many even for the 800 x 400 box at font size 20: that leaves 10
        // pixels a line.
        for (int i = 0; i < 40; ++i)
            lines += L"Zeile\n";
        Type(lines);
        EXPECT_TRUE(Warns());
        EXPECT_TRUE(dialog_->GetFitHint()->IsShown());
        dialog_.reset();
    }
}

TEST_F(TextEntryDialogTest, EveryChangeRestartsTheOneShotSpellingTimer)
{
    Open(AddBox(Page(), L"Text"));
    EXPECT_FALSE(dialog_->GetSpellTimer()->IsRunning()); // no run at opening
    Type(L"Neuer Text");
    ASSERT_TRUE(dialog_->GetSpellTimer()->IsRunning());
    EXPECT_TRUE(dialog_->GetSpellTimer()->IsOneShot());
    EXPECT_EQ(dialog_->GetSpellTimer()->GetInterval(), TextEntryDialog::kSpellDelay);
    EXPECT_EQ(TextEntryDialog::kSpellDelay, 1000);
    // A null list means that no spelling run has taken place yet.
    EXPECT_EQ(dialog_->GetMisspelledWords(), nullptr);
    // Stopped by hand, so that a timer running at the end can only have been started by the typing
    // after the box was unticked.
    dialog_->GetSpellTimer()->Stop();

    Tick(false);
    Type(L"Noch ein Text");
    EXPECT_FALSE(dialog_->GetSpellTimer()->IsRunning());
}

// Every keystroke in a long text runs the fit check; the spelling waits for
// the pause.
TEST_F(TextEntryDialogTest, ALongTextIsCheckedForFitAtOnceAndForSpellingLater)
{
    Open(AddBox(Page(), L""));
    wxString text;
    // The phrase has 11 characters, so the loop ends at 1819 repeats or 20009 characters.
    while (text.length() < 20000)
        text += L"Hauss Wort ";
    Type(text);
    EXPECT_TRUE(Warns());
    EXPECT_TRUE(dialog_->GetSpellTimer()->IsRunning());
    EXPECT_EQ(dialog_->GetMisspelledWords(), nullptr);
    // WriteText inserts at the cursor, so moving it to the end makes this one keystroke behind the
    // long text, without SetValue replacing the whole of it.
    Text()->SetInsertionPointEnd();
    Text()->WriteText(L"x");
    EXPECT_EQ(dialog_->GetText().length(), text.length() + 1);
    EXPECT_EQ(dialog_->GetMisspelledWords(), nullptr);
    EXPECT_TRUE(dialog_->GetSpellTimer()->IsRunning());
}

TEST_F(TextEntryDialogTest, MisspelledWordsAreUnderlinedAfterThePause)
{
    SKIP_WITHOUT_DEBIAN_DICTIONARY();
    Open(AddBox(Page(), L""));
    Type(L"Das Hauss und das Boot");
    EXPECT_TRUE(Underlined().empty()); // not before the timer fires
    FireSpellTimer();
    ASSERT_NE(dialog_->GetMisspelledWords(), nullptr);
    ASSERT_EQ(dialog_->GetMisspelledWords()->GetCount(), 1u);
    // "Das " takes positions 0 to 3, so the five letters of "Hauss" are 4 to 8.
    EXPECT_EQ(Underlined(), Range(4, 9));

    Tick(false); // off: every underline goes at once
    EXPECT_TRUE(Underlined().empty());
    EXPECT_FALSE(TextEntryDialog::IsSpellCheckingOn());
    Tick(true); // on: underlined at once, without the timer
    EXPECT_EQ(Underlined(), Range(4, 9));

    // The flag outlives the dialog.
    Tick(false);
    // The second dialog is a new object on another box, so the unticked state it opens with can
    // come only from the static flag.
    dialog_.reset();
    Open(AddBox(Page(), L"Das Hauss"));
    EXPECT_FALSE(Find<wxCheckBox>(TextEntryDialog::kSpellCheckId)->GetValue());
    Type(L"Das Hauss und das Hauss");
    // The timer event is sent although typing starts no timer now: the handler itself has to
    // respect the flag.
    FireSpellTimer();
    EXPECT_TRUE(Underlined().empty());
}

TEST_F(TextEntryDialogTest, CombiningAccentsAreComposed)
{
    Open(AddBox(Page(), L""));
    // U+0308 after the u is a separate character, so six characters go in; the expected text has
    // five, with one composed ü.
    Type(wxString(L"Gru") + wxUniChar(0x0308) + L"ße");
    EXPECT_EQ(dialog_->GetText(), wxString(L"Grüße"));
    // Open was given the box directly, so it is fetched from the page again; the test relies on it
    // being element 0.
    TextElement* box = static_cast<TextElement*>(Page()->GetElement(0));
    ASSERT_TRUE(dialog_->TransferDataFromWindow());
    Submit(dialog_->CreateCommand(&document_));
    EXPECT_EQ(box->GetTextBlock().GetText(), wxString(L"Grüße"));
}

TEST_F(TextEntryDialogTest, ColourChoices)
{
    TextElement* box = AddBox(Page(), L"Farben");
    box->GetTextBlock().SetColour(wxColour(0, 0, 0));
    Open(box);
    ScriptedColours colours;
    const wxColour background(0, 100, 200);

    // A cancelled chooser changes nothing.
    colours.Answer(wxColour());
    Press(TextEntryDialog::kBackgroundColourId);
    EXPECT_EQ(Find<wxSpinCtrl>(TextEntryDialog::kOpacityId)->GetValue(), 0);
    EXPECT_EQ(Text()->GetBackgroundColour(), kWhite);

    // A chosen background raises an opacity of 0 to 100.
    colours.Answer(background);
    Press(TextEntryDialog::kBackgroundColourId);
    EXPECT_EQ(Find<wxSpinCtrl>(TextEntryDialog::kOpacityId)->GetValue(), 100);
    EXPECT_EQ(Text()->GetBackgroundColour(), background);

    // The border colour changes no preview.
    colours.Answer(kRed);
    Press(TextEntryDialog::kBorderColourId);
    EXPECT_EQ(Text()->GetBackgroundColour(), background);

    colours.Answer(wxColour(0, 128, 0));
    Press(TextEntryDialog::kTextColourId);
    wxRichTextAttr attr;
    ASSERT_TRUE(Text()->GetStyle(1, attr));
    EXPECT_EQ(attr.GetTextColour(), wxColour(0, 128, 0));
    // Each question starts from the colour it changes.
    ASSERT_EQ(colours.Asked().size(), 4u);
    // The first two questions both start from the invalid colour: the box has no background, and
    // the cancelled answer did not change that. The third starts from the border colour and the
    // fourth from the text colour set above, both black here.
    EXPECT_FALSE(colours.Asked()[0].IsOk());
    EXPECT_EQ(colours.Asked()[1], wxColour());
    EXPECT_EQ(colours.Asked()[2], wxColour(0, 0, 0));
    EXPECT_EQ(colours.Asked()[3], wxColour(0, 0, 0));

    // Otherwise the confirmation could stop at a spelling question, which this test does not
    // answer.
    TextEntryDialog::SetSpellCheckingOn(false);
    ASSERT_TRUE(dialog_->TransferDataFromWindow());
    Submit(dialog_->CreateCommand(&document_));
    EXPECT_EQ(box->GetTextBlock().GetColour(), wxColour(0, 128, 0));
    EXPECT_EQ(box->GetBorderColour(), kRed);
    EXPECT_EQ(box->GetBackgroundColour(), background);
    EXPECT_EQ(box->GetOpacity(), 100);
}

TEST_F(TextEntryDialogTest, ConfirmationRunsTheSpellingQuestionOnlyWhenNeeded)
{
    struct Case {
        const char* name;
        bool spelling;
        const wchar_t* text;
        bool needsDictionary;
        int answer; // of the spelling dialog; 0: none may come
        bool ends;
        const wchar_t* textAfter;
    };
    // The second case needs no dictionary, since no question may come with or without one. A
    // cancelled question keeps the text dialog open (false) with its text unchanged, while a
    // replacement corrects the field and lets it end.
    const Case kCases[] = {
        {"spelling off", false, L"Das Hauss", false, 0, true, L"Das Hauss"},
        {"nothing misspelled", true, L"Das Haus", false, 0, true, L"Das Haus"},
        {"cancelled", true, L"Das Hauss", true, wxID_CANCEL, false, L"Das Hauss"},
        {"replaced", true, L"Das Hauss", true, SpellingDialog::kReplaceId, true, L"Das Haus"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Just the two cases that need a question are left out when the dictionary is not
        // installed; the other two still run.
        if (c.needsDictionary && !dictfix::DebianDictionaryInstalled())
            continue;
        TextEntryDialog::SetSpellCheckingOn(c.spelling);
        Open(AddBox(Page(), c.text));
        ScriptedDialogs dialogs;
        if (c.answer != 0) {
            dialogs.Add([&c](wxDialog* dialog) {
                auto* question = dynamic_cast<SpellingDialog*>(dialog);
                // The lambda returns a value, so it cannot use ASSERT_NE; the check for null below
                // keeps a wrong dialog from crashing the test.
                EXPECT_NE(question, nullptr);
                if (question)
                    question->SetWord(L"Haus");
                // The returned id takes the place of the button the user would press: with
                // kReplaceId the word set above goes into the text, with wxID_CANCEL it is
                // dropped.
                return c.answer;
            });
        }
        EXPECT_EQ(dialog_->TransferDataFromWindow(), c.ends);
        EXPECT_EQ(dialogs.Seen().size(), c.answer != 0 ? 1u : 0u);
        EXPECT_EQ(Text()->GetValue(), c.textAfter);
        dialog_.reset();
        Page()->RemoveAllElements();
    }
}

TEST_F(TextEntryDialogTest, ASpineTextThatDoesNotFitIsRefused)
{
    TextEntryDialog::SetSpellCheckingOn(false);
    ASSERT_NE(GetSpine(), nullptr);
    TextElement* box = AddBox(GetSpine(), L"");
    Open(box);
    Type(L"Ein viel zu langer Titel für einen so schmalen Buchrücken, der nie passt");
    EXPECT_TRUE(Warns());
    // This recorder takes over from the fixture's own one, so the count covers just the boxes
    // shown from here on.
    MessageBoxRecorder boxes;
    // The answer false refuses the confirmation, so the dialog stays open and the text can still
    // be shortened.
    EXPECT_FALSE(dialog_->TransferDataFromWindow());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, wxString::FromUTF8("Der angegebene Text passt nicht in die "
                                                    "Textbox, bitte verkleinern Sie die "
                                                    "Schriftgröße."));
    EXPECT_EQ(boxes.Last().caption, L"Text zu lang");
    EXPECT_TRUE(boxes.Last().style & wxICON_EXCLAMATION);
}

TEST_F(TextEntryDialogTest, ASpineTextGetsTheReducedDialog)
{
    Spine* spine = GetSpine();
    ASSERT_NE(spine, nullptr);
    // The box gets no background of its own; the red the dialog shows below must come from the
    // spine.
    spine->SetBackgroundColour(kRed);
    TextElement* box = AddBox(spine, L"Titel");
    box->SetOpacity(100);
    Open(box);
    EXPECT_TRUE(Find<wxWindow>(TextEntryDialog::kBackgroundColourId)->IsShown());
    EXPECT_FALSE(Find<wxWindow>(TextEntryDialog::kOpacityId)->IsShown());
    EXPECT_FALSE(Find<wxWindow>(TextEntryDialog::kBorderColourId)->IsShownOnScreen());
    EXPECT_FALSE(Find<wxWindow>(TextEntryDialog::kBorderWidthId)->IsShownOnScreen());
    EXPECT_TRUE(dialog_->GetFitHint()->GetLabel().StartsWith(L"Der angegebene Text"));
    // The spine's colour is the background.
    EXPECT_EQ(Find<wxSpinCtrl>(TextEntryDialog::kOpacityId)->GetValue(), 100);
    EXPECT_EQ(Text()->GetBackgroundColour(), kRed);
    dialog_.reset();

    // A spine that shows a picture has no background colour of its own.
    ScopedTempDir folder;
    const std::string picture = folder.Path() + "/spine.jpg";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the image proxy is made from it.
    std::ofstream(picture, std::ios::binary) << fixtures::MakeJpeg(40, 200);
    const wxString path = wxString::FromUTF8(picture);
    RefPtr<RotatedImageProxy> proxy =
        MakeRef<RotatedImageProxy>(GetBook()->CreateImageProxy(path, path));
    ASSERT_TRUE(spine->SetBackgroundImage(proxy.get()));
    Open(box);
    // The box is the same as before with opacity 100; the picture on the spine alone turns the
    // shown values to 0 and white.
    EXPECT_EQ(Find<wxSpinCtrl>(TextEntryDialog::kOpacityId)->GetValue(), 0);
    EXPECT_EQ(Text()->GetBackgroundColour(), kWhite);
}

TEST_F(TextEntryDialogTest, TheCommandCarriesEveryValue)
{
    TextEntryDialog::SetSpellCheckingOn(false);
    TextElement* box = AddBox(Page(), L"Alt");
    box->SetBackgroundColour(kRed);
    box->SetOpacity(80);
    Open(box);
    Type(L"Neu");
    ChooseFace(L"dejavu serif");
    // The field's value is converted back with 300 / 96: 20 gives 62.5, which is stored as 63.
    Spin(TextEntryDialog::kSizeId, 20);
    Spin(TextEntryDialog::kLineSpacingId, 150);
    Spin(TextEntryDialog::kBorderWidthId, 2);
    Press(TextEntryDialog::kAlignRightId);
    // The command is kept in a variable so that its type and the unchanged box can be checked
    // before it runs. Submit then gives it away to the processor.
    std::unique_ptr<Command> command = dialog_->CreateCommand(&document_);
    ASSERT_NE(dynamic_cast<PropertiesCommand*>(command.get()), nullptr);
    EXPECT_EQ(box->GetTextBlock().GetText(), L"Alt"); // the dialog changes nothing itself
    Submit(std::move(command));
    EXPECT_EQ(box->GetTextBlock().GetText(), L"Neu");
    EXPECT_EQ(box->GetFontFace().Lower(), L"dejavu serif");
    EXPECT_EQ(box->GetFontSize(), 63); // 20 display points at 300 dpi
    EXPECT_EQ(box->GetTextBlock().GetLineSpacing(), 150);
    EXPECT_EQ(box->GetBorderWidth(), 24); // 2 mm at 300 dpi
    EXPECT_EQ(box->GetTextBlock().hAlign, TextBlock::kRight);
    EXPECT_EQ(box->GetBackgroundColour(), kRed);
    EXPECT_EQ(box->GetOpacity(), 80);
    ASSERT_TRUE(processor_->Undo());
    EXPECT_EQ(box->GetTextBlock().GetText(), L"Alt");

    // Opacity 0 removes the background, whatever colour was chosen.
    Open(box);
    Spin(TextEntryDialog::kOpacityId, 0);
    Submit(dialog_->CreateCommand(&document_));
    // An invalid colour is how a box says that it has no background.
    EXPECT_FALSE(box->GetBackgroundColour().IsOk());
    EXPECT_EQ(box->GetOpacity(), 0);
}

// Opening and confirming without touching a field must not change the box:
// the fields show rounded values, which must not be written back.
TEST_F(TextEntryDialogTest, UntouchedFieldsKeepTheExactValues)
{
    TextEntryDialog::SetSpellCheckingOn(false);
    struct Case {
        int size;
        int32_t border;
        bool onSpine;
    };
    // Written back from the fields, the values would change: 101 shows as 32 and would return as
    // 100, 15 shows as 6 and would return as 19, and 5000 shows as 1000 and would return as 3125.
    // A border of 100000 shows as 10 mm, which is 118 pixels.
    const Case kCases[] = {
        {101, 5, false}, {15, 6, false}, {101, 6, true}, {15, 5, true},
        {5000, 100000, false}, // beyond what the fields can show
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.border << " " << c.onSpine);
        ElementContainer* container = c.onSpine ? static_cast<ElementContainer*>(GetSpine())
                                                : Page();
        TextElement* box = AddBox(container, L"A", L"DejaVu Sans", c.size);
        box->SetBorderWidth(c.border);
        Open(box);
        Submit(dialog_->CreateCommand(&document_));
        EXPECT_EQ(box->GetFontSize(), c.size);
        EXPECT_EQ(box->GetBorderWidth(), c.border);
        dialog_.reset();
        // The box is removed from the container it was put in, which may be the spine, so
        // RemoveAllElements on the page would not do.
        container->RemoveElement(box);
        processor_->ClearCommands();
    }
}

TEST_F(TextEntryDialogTest, TheGrowQuestion)
{
    TextEntryDialog::SetSpellCheckingOn(false);
    const wxString text = L"Ein Text, der in der kleinen Box keinen Platz findet";
    for (const int answer : {wxYES, wxNO}) {
        SCOPED_TRACE(answer == wxYES ? "yes" : "no");
        // AddBox makes boxes of 800 x 400, so this one is made by hand: 100 x 100, far to the
        // right on a page 2480 pixels wide (A4 at 300 dpi), where a wider box soon passes the
        // page's edge.
        auto made = std::make_unique<TextElement>(Page()->GetRoot(), 2300, 100, 100, 100);
        made->SetFontFace(L"DejaVu Sans", 101, FontInfo::kNormalStyle, FontInfo::kNormalWeight);
        auto* box = static_cast<TextElement*>(Page()->AddElement(std::move(made)));
        Open(box);
        Type(text);
        MessageBoxRecorder boxes;
        boxes.Answer(answer);
        // TransferDataFromWindow is not called here, so the question has to come from making or
        // running the command.
        Submit(dialog_->CreateCommand(&document_));
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().caption, L"Text zu lang");
        EXPECT_TRUE(boxes.Last().style & wxYES_NO);
        EXPECT_EQ(box->GetTextBlock().GetText(), text);
        if (answer == wxYES) {
            EXPECT_GT(box->GetSize().x, 100);
            // The right edge is limited by the whole spread, two page widths, so the box may reach
            // over the fold.
            EXPECT_LE(box->GetPosition().x + box->GetSize().x, Page()->GetSize().x * 2);
        } else {
            // Declining the growth still stores the text; the box keeps its exact size and place.
            EXPECT_EQ(box->GetSize(), wxSize(100, 100));
            EXPECT_EQ(box->GetPosition(), wxPoint(2300, 100));
        }
        dialog_.reset();
        Page()->RemoveElement(box);
        processor_->ClearCommands();
    }
}

TEST_F(TextEntryDialogTest, ASpineColourChangesTheWholeSpineAndUndoesCompletely)
{
    TextEntryDialog::SetSpellCheckingOn(false);
    Spine* spine = GetSpine();
    ASSERT_NE(spine, nullptr);
    FacingPages* cover = spine->GetSpread();
    ASSERT_NE(cover, nullptr);
    // Picture and spread background are both on at the start, so that the command has something to
    // switch off and the undo something to bring back.
    cover->SetSpreadBackground(true);
    ScopedTempDir folder;
    const std::string picture = folder.Path() + "/spine.jpg";
    std::ofstream(picture, std::ios::binary) << fixtures::MakeJpeg(40, 200);
    const wxString path = wxString::FromUTF8(picture);
    RefPtr<RotatedImageProxy> proxy =
        MakeRef<RotatedImageProxy>(GetBook()->CreateImageProxy(path, path));
    ASSERT_TRUE(spine->SetBackgroundImage(proxy.get()));
    // Read after the picture is set, because this is the state the undo has to restore.
    const wxColour oldColour = spine->GetBackgroundColour();
    TextElement* box = AddBox(spine, L"Titel", L"DejaVu Sans", 30);
    Open(box);

    ScriptedColours colours;
    colours.Answer(kRed);
    Press(TextEntryDialog::kBackgroundColourId);
    ASSERT_TRUE(dialog_->TransferDataFromWindow());
    std::unique_ptr<Command> command = dialog_->CreateCommand(&document_);
    // The pointer looks into the object that `command` still owns; it is used just until the
    // release below.
    auto* compound = dynamic_cast<CompoundCommand*>(command.get());
    ASSERT_NE(compound, nullptr);
    EXPECT_EQ(compound->GetName(), wxString::FromUTF8("Buchrücken ändern"));
    ASSERT_EQ(compound->GetCommands().size(), 4u);

    auto hasPicture = [&] {
        return spine->GetBackgroundElement()->GetReference().GetSource() != nullptr;
    };
    struct State {
        bool picture;
        wxColour colour;
        bool spans;
    };
    // The box's text is compared in each state, as it must stay the same through submit, undo and
    // redo.
    auto expect = [&](const State& s) {
        EXPECT_EQ(hasPicture(), s.picture);
        EXPECT_EQ(spine->GetBackgroundColour(), s.colour);
        EXPECT_EQ(cover->GetSpreadBackground(), s.spans);
        EXPECT_EQ(box->GetTextBlock().GetText(), L"Titel");
    };
    const State before{true, oldColour, true};
    const State after{false, kRed, false};
    ASSERT_TRUE(processor_->Submit(command.release()));
    expect(after);
    ASSERT_TRUE(processor_->Undo());
    expect(before);
    // The redo runs on the restored state, so the command must not have used up what it needs the
    // first time.
    ASSERT_TRUE(processor_->Redo());
    expect(after);
}

// Real keys on the shared display: this suite runs alone.
class TextEntryDialogScreenTest : public TextEntryDialogTest {};

TEST_F(TextEntryDialogScreenTest, EscapeCancels)
{
    TextEntryDialog::SetSpellCheckingOn(false);
    TextElement* box = AddBox(Page(), L"Hallo");
    Open(box);
    // CloseWithKey shows the dialog modally, types the key once it is on the screen, and passes on
    // what ShowModal returned.
    EXPECT_EQ(CloseWithKey(dialog_.get(), WXK_ESCAPE), wxID_CANCEL);
    EXPECT_EQ(box->GetTextBlock().GetText(), L"Hallo");
}

} // namespace
