// The spelling dialog and the interactive correction, in the skin of the
// staged demo archive. Each question is answered from CallAfter while the
// dialog runs modally: through the events its controls send, or with real
// keys and clicks on the test display (those tests run alone).

#include "controls/GuiStyle.h"
#include "dialogs/InteractiveWordCorrection.h"
#include "dialogs/SpellingDialog.h"
#include "render/FontRegistry.h"
#include "resources/ResourceStore.h"
#include "tests/support/SpellingFakes.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <deque>
#include <functional>
#include <memory>

namespace {

using Answer = std::function<void(SpellingDialog*)>;

// Lets pending events, paints and the X server catch up.
void Settle()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

bool ProcessEventsUntil(const std::function<bool()>& done)
{
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > 60000)
            return done();
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
    return true;
}

// Moves the pointer and waits until the display has it there.
void MovePointer(const wxPoint& to)
{
    wxUIActionSimulator sim;
    sim.MouseMove(to);
    ProcessEventsUntil([to] { return wxGetMousePosition() == to; });
    Settle();
}

wxTextCtrl* WordField(SpellingDialog* dialog)
{
    return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(SpellingDialog::kWordId));
}

wxListBox* SuggestionList(SpellingDialog* dialog)
{
    return dynamic_cast<wxListBox*>(dialog->FindWindow(SpellingDialog::kSuggestionsId));
}

// The click of a dialog button as the skinned button sends it (the button's
// window id is the command id + 11000).
void Press(SpellingDialog* dialog, int id)
{
    wxWindow* button = dialog->FindWindow(id + 11000);
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// What the list box sends when the user selects row `index`, and with
// `activate` the double click that follows.
void ChooseSuggestion(SpellingDialog* dialog, int index, bool activate)
{
    wxListBox* list = SuggestionList(dialog);
    list->SetSelection(index);
    wxCommandEvent select(wxEVT_LISTBOX, SpellingDialog::kSuggestionsId);
    select.SetEventObject(list);
    select.SetInt(index);
    list->GetEventHandler()->ProcessEvent(select);
    if (activate) {
        wxCommandEvent twice(wxEVT_LISTBOX_DCLICK, SpellingDialog::kSuggestionsId);
        twice.SetEventObject(list);
        twice.SetInt(index);
        list->GetEventHandler()->ProcessEvent(twice);
    }
}

Answer Type(const wchar_t* text, int button)
{
    return [text, button](SpellingDialog* dialog) {
        WordField(dialog)->ChangeValue(text);
        Press(dialog, button);
    };
}

Answer Click(int button)
{
    return [button](SpellingDialog* dialog) { Press(dialog, button); };
}

// Answers each question of the interactive correction with the next answer
// of a script, once the dialog runs; an answer that leaves the dialog open
// fails the test, and the dialog is ended after a few seconds (with -1,
// which the correction takes for a cancel) so that no test hangs.
class AnsweringCorrection : public WordCorrection {
public:
    AnsweringCorrection(InteractiveWordCorrection& inner, std::deque<Answer> script)
        : inner_(inner), script_(std::move(script))
    {
    }

    int Correct(const wxString& word, const wxArrayString& suggestions,
                wxString& replacement) override
    {
        SpellingDialog* dialog = inner_.GetDialog();
        if (script_.empty()) {
            ADD_FAILURE() << "unexpected question about " << word.utf8_str();
            return kKeep;
        }
        Answer answer = script_.front();
        script_.pop_front();
        dialog->CallAfter([dialog, answer] {
            ProcessEventsUntil([dialog] { return dialog->IsShownOnScreen(); });
            answer(dialog);
            if (!ProcessEventsUntil([dialog] { return !dialog->IsModal(); })) {
                ADD_FAILURE() << "the answer left the dialog open";
                dialog->EndModal(-1);
            }
        });
        asked.push_back(word);
        return inner_.Correct(word, suggestions, replacement);
    }

    std::vector<wxString> asked;

private:
    InteractiveWordCorrection& inner_;
    std::deque<Answer> script_;
};

class SpellingDialogTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ResourceStore::SetInstallDirectory(VELLORA_STAGE_DIR "/");
        ASSERT_TRUE(ResourceStore::IsValid()) << "the staged demo archive is missing";
        GetFontFaceNames();
        style_ = new GuiStyle;
    }
    static void TearDownTestSuite()
    {
        delete style_;
        style_ = nullptr;
    }
    // Asks about "Hauss" once and answers with `answer`.
    int AskOnce(InteractiveWordCorrection& interactive, const Answer& answer,
                wxString& replacement, const wxArrayString& suggestions = Suggestions())
    {
        AnsweringCorrection correction(interactive, {answer});
        replacement = L"Hauss";
        return correction.Correct(L"Hauss", suggestions, replacement);
    }

    static wxArrayString Suggestions()
    {
        wxArrayString suggestions;
        for (const wchar_t* s : {L"Haus", L"Hass", L"Hausse"})
            suggestions.Add(s);
        return suggestions;
    }

    static GuiStyle* style_;
};

GuiStyle* SpellingDialogTest::style_ = nullptr;

struct ResultCase {
    const char* name;
    Answer answer;
    int code;
    const wchar_t* replacement;
    bool cancelled;
};

TEST_F(SpellingDialogTest, EachAnswerGivesItsDecision)
{
    const ResultCase cases[] = {
        {"replace with an edited word", Type(L"Hausse", SpellingDialog::kReplaceId), 0, L"Hausse",
         false},
        {"replace untouched", Click(SpellingDialog::kReplaceId), 0, L"Hauss", false},
        {"skip", Type(L"Hausse", SpellingDialog::kSkipId), 1, L"Hauss", false},
        {"replace all", Type(L"Haus", SpellingDialog::kReplaceAllId), 2, L"Haus", false},
        {"skip all", Type(L"Hausse", SpellingDialog::kSkipAllId), 3, L"Hauss", false},
        {"cancel", Type(L"Hausse", wxID_CANCEL), 4, L"Hauss", true},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        InteractiveWordCorrection interactive(style_, nullptr);
        wxString replacement;
        EXPECT_EQ(AskOnce(interactive, c.answer, replacement), c.code);
        EXPECT_EQ(replacement, wxString(c.replacement));
        EXPECT_EQ(interactive.IsCancelled(), c.cancelled);
        EXPECT_FALSE(interactive.GetDialog()->IsShown());
    }
}

TEST_F(SpellingDialogTest, TheCancelledFlagStaysSet)
{
    InteractiveWordCorrection interactive(style_, nullptr);
    wxString replacement;
    EXPECT_EQ(AskOnce(interactive, Click(wxID_CANCEL), replacement), 4);
    EXPECT_EQ(AskOnce(interactive, Click(SpellingDialog::kSkipId), replacement), 1);
    EXPECT_TRUE(interactive.IsCancelled());
}

TEST_F(SpellingDialogTest, ASelectedSuggestionGoesIntoTheField)
{
    InteractiveWordCorrection interactive(style_, nullptr);
    wxString replacement;
    wxString field;
    const Answer selectThenReplace = [&field](SpellingDialog* dialog) {
        ChooseSuggestion(dialog, 1, false);
        field = WordField(dialog)->GetValue();
        Press(dialog, SpellingDialog::kReplaceId);
    };
    EXPECT_EQ(AskOnce(interactive, selectThenReplace, replacement), 0);
    EXPECT_EQ(field, L"Hass");
    EXPECT_EQ(replacement, L"Hass");

    // the field is read when the button is pressed: typing after selecting wins
    const Answer selectThenType = [](SpellingDialog* dialog) {
        ChooseSuggestion(dialog, 1, false);
        WordField(dialog)->ChangeValue(L"Haustier");
        Press(dialog, SpellingDialog::kReplaceId);
    };
    EXPECT_EQ(AskOnce(interactive, selectThenType, replacement), 0);
    EXPECT_EQ(replacement, L"Haustier");
}

TEST_F(SpellingDialogTest, ADoubleClickedSuggestionReplacesInOneStep)
{
    InteractiveWordCorrection interactive(style_, nullptr);
    wxString replacement;
    const Answer doubleClick = [](SpellingDialog* dialog) { ChooseSuggestion(dialog, 2, true); };
    EXPECT_EQ(AskOnce(interactive, doubleClick, replacement), 0);
    EXPECT_EQ(replacement, L"Hausse");
}

TEST_F(SpellingDialogTest, EachQuestionShowsItsOwnSuggestionsNoneSelected)
{
    InteractiveWordCorrection interactive(style_, nullptr);
    wxString replacement;
    int selection = 0;
    wxString field;
    wxArrayString shown;
    const Answer look = [&](SpellingDialog* dialog) {
        selection = SuggestionList(dialog)->GetSelection();
        field = WordField(dialog)->GetValue();
        shown = SuggestionList(dialog)->GetStrings();
        Type(L"Hausboot", SpellingDialog::kReplaceId)(dialog);
    };
    EXPECT_EQ(AskOnce(interactive, look, replacement), 0);
    EXPECT_EQ(selection, wxNOT_FOUND);
    EXPECT_EQ(field, L"Hauss");
    EXPECT_EQ(shown, Suggestions());

    // no suggestions: an empty list, and replacing by an edited word still works
    EXPECT_EQ(AskOnce(interactive, look, replacement, wxArrayString()), 0);
    EXPECT_TRUE(shown.IsEmpty());
    EXPECT_EQ(replacement, L"Hausboot");
}

struct RunCase {
    const char* name;
    std::vector<Answer> answers;
    const wchar_t* result;
};

TEST_F(SpellingDialogTest, CorrectingATextThroughTheDialog)
{
    const RunCase cases[] = {
        {"an emptied field deletes the word",
         {Type(L"", SpellingDialog::kReplaceId), Click(SpellingDialog::kSkipAllId)},
         L"Das  steht, Strase und Baumm."},
        // the replacements of the first two words are dropped
        {"cancel at the third word",
         {Click(SpellingDialog::kReplaceId),
          [](SpellingDialog* d) { ChooseSuggestion(d, 0, true); }, Click(wxID_CANCEL)},
         L"Das Hauss steht, Strase und Baumm."},
        {"replace, then replace all",
         {[](SpellingDialog* d) { ChooseSuggestion(d, 0, true); },
          Type(L"Gasse", SpellingDialog::kReplaceAllId)},
         L"Das Haus steht, Gasse und Baum."},
    };
    const wxString text = L"Das Hauss steht, Strase und Baumm.";
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSpellChecker checker(L"Hauss=Haus,Hass Strase=Stra\u00DFe Baumm=Baum");
        InteractiveWordCorrection interactive(style_, nullptr);
        AnsweringCorrection correction(interactive, {c.answers.begin(), c.answers.end()});
        EXPECT_EQ(checker.CorrectText(text, correction), wxString(c.result));
    }
}

// Real input on the display. The pointer is shared with every other test on
// the display, so these cases run alone. Without a window manager the
// keyboard follows the pointer, so the pointer goes over the dialog first.
class SpellingDialogScreenTest : public SpellingDialogTest {
};

TEST_F(SpellingDialogScreenTest, EscapeKeyCancels)
{
    InteractiveWordCorrection interactive(style_, nullptr);
    wxString replacement;
    const Answer escape = [](SpellingDialog* dialog) {
        wxWindow* field = WordField(dialog);
        MovePointer(field->ClientToScreen(wxPoint(10, field->GetClientSize().y / 2)));
        wxUIActionSimulator().Char(WXK_ESCAPE);
    };
    EXPECT_EQ(AskOnce(interactive, escape, replacement), 4);
    EXPECT_TRUE(interactive.IsCancelled());
}

TEST_F(SpellingDialogScreenTest, DoubleClickOnTheScreen)
{
    InteractiveWordCorrection interactive(style_, nullptr);
    wxString replacement;
    const Answer doubleClick = [](SpellingDialog* dialog) {
        wxListBox* list = SuggestionList(dialog);
        // the first row starts at the top of the list
        MovePointer(list->ClientToScreen(wxPoint(20, 8)));
        wxUIActionSimulator().MouseDblClick();
    };
    EXPECT_EQ(AskOnce(interactive, doubleClick, replacement), 0);
    EXPECT_EQ(replacement, L"Haus");
}

} // namespace
