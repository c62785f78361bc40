// The small question dialogs of the editor (side, box range, page range)
// and the picture dialog, in the demo skin: what they offer, what they
// answer, and how they end.

#include "shell/Application.h"
#include "controls/BitmapPanel.h"
#include "controls/ControlDecorator.h"
#include "dialogs/BitmapDialog.h"
#include "dialogs/SelectElementRangeDialog.h"
#include "dialogs/SelectPageDialog.h"
#include "dialogs/SelectPageRangeDialog.h"
#include "resources/ResourceStore.h"
#include "tests/dialogs/DialogKeys.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Describes the question dialogs as data and runs one set of checks over that table: the buttons
// and labels offered, the answers after selecting, the frame and position, and how the dialogs
// end. A ChoiceCase couples a maker, which builds a new dialog on demand, with a function that
// reads that dialog's answers as a list of numbers, so dialogs with one or two answers share the
// same loop. The picture dialog has no choices and gets its own test. The base class supplies a
// visible owner window, which has to outlive the dialogs opened on it.
struct Offered {
    int id;
    const wchar_t* label;
};

struct ChoiceCase {
    const char* name;
    // Returns a new dialog whose ownership passes to the caller; the tests put it straight into a
    // unique_ptr.
    std::function<wxDialog*(GuiStyle*, wxWindow*)> make;
    const wchar_t* prompt;
    std::vector<Offered> offered;
    // Holds one id for each group of radio buttons, so two for the element range dialogs. Buttons
    // not listed must start switched off.
    std::vector<int> selectedAtStart;
    // The result operations, read together.
    std::function<std::vector<int>(wxDialog*)> answer;
    // Has as many numbers as the answer function returns.
    std::vector<int> answerAtStart;
    // The answer after selecting each offered button in turn.
    std::vector<std::vector<int>> answerAfterEach;
};

// The cast is unchecked, so a case must pair this function with a maker of the same dialog class.
// The same holds for the two readers below.
std::vector<int> PageAnswer(wxDialog* dialog)
{
    return {static_cast<SelectPageDialog*>(dialog)->GetSelection()};
}

// Two independent groups give two numbers: first the kind of box, then the range.
std::vector<int> ElementRangeAnswer(wxDialog* dialog)
{
    auto* ranges = static_cast<SelectElementRangeDialog*>(dialog);
    return {ranges->GetElementKind(), ranges->GetRange()};
}

std::vector<int> PageRangeAnswer(wxDialog* dialog)
{
    return {static_cast<SelectPageRangeDialog*>(dialog)->GetRange()};
}

// The flag is copied into the returned function, because the dialog is built later, and more than
// once for the same case.
std::function<wxDialog*(GuiStyle*, wxWindow*)> PageDialog(bool withSpine)
{
    return [withSpine](GuiStyle* style, wxWindow* parent) {
        return new SelectPageDialog(withSpine, style, parent, L"Hintergrundfarbe");
    };
}

std::function<wxDialog*(GuiStyle*, wxWindow*)> ElementRangeDialog(bool onSpread, bool image)
{
    return [onSpread, image](GuiStyle* style, wxWindow* parent) {
        return new SelectElementRangeDialog(onSpread, image, style, parent, L"Rahmen");
    };
}

std::function<wxDialog*(GuiStyle*, wxWindow*)> PageRangeDialog(bool onSpread)
{
    return [onSpread](GuiStyle* style, wxWindow* parent) {
        return new SelectPageRangeDialog(onSpread, style, parent, L"Hintergrundfarbe");
    };
}

const wchar_t kPagePrompt[] = L"Bitte wählen Sie die Seite";
const wchar_t kRangePrompt[] = L"Farbe und Breite des Rahmens für diese Box übertragen auf";
const wchar_t kColourPrompt[] = L"Hintergrundfarbe anwenden";
const wchar_t kWithout[] = L"alle Seiten ohne Hintergrundbild";
const wchar_t kRemoving[] = L"alle Seiten (Hintergrundbilder werden entfernt)";

// Answer numbers belong to the meaning and not to the position on screen. With a spine the buttons
// read back, spine, front but answer 0, 2, 1, so front or right stays 1 when the spine is missing.
// In the same way, the page range without spreads answers 0, 2, 3 and leaves out the 1 of the
// missing spread button.
std::vector<ChoiceCase> ChoiceCases()
{
    // The last list of a case is cumulative, as the buttons are selected one after another in the
    // same dialog. For a text box on pages the second button gives {1, 0}; the third belongs to
    // the other group and was already on, so the answer stays {1, 0}; the fourth changes the range
    // alone and gives {1, 2}.
    return {
        {"side with spine",
         PageDialog(true),
         kPagePrompt,
         {{SelectPageDialog::kBackOrLeftId, L"Rückseite"},
          {SelectPageDialog::kSpineId, L"Buchrücken"},
          {SelectPageDialog::kFrontOrRightId, L"Vorderseite"}},
         {SelectPageDialog::kBackOrLeftId},
         PageAnswer,
         {0},
         {{0}, {2}, {1}}},
        {"side without spine",
         PageDialog(false),
         kPagePrompt,
         {{SelectPageDialog::kBackOrLeftId, L"Links"},
          {SelectPageDialog::kFrontOrRightId, L"Rechts"}},
         {SelectPageDialog::kBackOrLeftId},
         PageAnswer,
         {0},
         {{0}, {1}}},
        {"text box on pages",
         ElementRangeDialog(false, false),
         kRangePrompt,
         {{SelectElementRangeDialog::kSameKindId, L"Textboxen"},
          {SelectElementRangeDialog::kBothKindsId, L"Text- und Bildboxen"},
          {SelectElementRangeDialog::kThisPageId, L"auf dieser Seite"},
          {SelectElementRangeDialog::kAllPagesId, L"auf allen Seiten"}},
         {SelectElementRangeDialog::kSameKindId, SelectElementRangeDialog::kThisPageId},
         ElementRangeAnswer,
         {0, 0},
         {{0, 0}, {1, 0}, {1, 0}, {1, 2}}},
        {"image box on spreads",
         ElementRangeDialog(true, true),
         kRangePrompt,
         {{SelectElementRangeDialog::kSameKindId, L"Bildboxen"},
          {SelectElementRangeDialog::kBothKindsId, L"Bild- und Textboxen"},
          {SelectElementRangeDialog::kThisSpreadId, L"auf dieser Doppelseite"},
          {SelectElementRangeDialog::kAllPagesId, L"auf allen Seiten"}},
         {SelectElementRangeDialog::kSameKindId, SelectElementRangeDialog::kThisSpreadId},
         ElementRangeAnswer,
         {0, 1},
         {{0, 1}, {1, 1}, {1, 1}, {1, 2}}},
        {"text box on spreads",
         ElementRangeDialog(true, false),
         kRangePrompt,
         {{SelectElementRangeDialog::kSameKindId, L"Textboxen"},
          {SelectElementRangeDialog::kBothKindsId, L"Text- und Bildboxen"},
          {SelectElementRangeDialog::kThisSpreadId, L"auf dieser Doppelseite"},
          {SelectElementRangeDialog::kAllPagesId, L"auf allen Seiten"}},
         {SelectElementRangeDialog::kSameKindId, SelectElementRangeDialog::kThisSpreadId},
         ElementRangeAnswer,
         {0, 1},
         {{0, 1}, {1, 1}, {1, 1}, {1, 2}}},
        {"image box on pages",
         ElementRangeDialog(false, true),
         kRangePrompt,
         {{SelectElementRangeDialog::kSameKindId, L"Bildboxen"},
          {SelectElementRangeDialog::kBothKindsId, L"Bild- und Textboxen"},
          {SelectElementRangeDialog::kThisPageId, L"auf dieser Seite"},
          {SelectElementRangeDialog::kAllPagesId, L"auf allen Seiten"}},
         {SelectElementRangeDialog::kSameKindId, SelectElementRangeDialog::kThisPageId},
         ElementRangeAnswer,
         {0, 0},
         {{0, 0}, {1, 0}, {1, 0}, {1, 2}}},
        {"page range on spreads",
         PageRangeDialog(true),
         kColourPrompt,
         {{SelectPageRangeDialog::kThisPageId, L"diese Seite"},
          {SelectPageRangeDialog::kThisSpreadId, L"diese Doppelseite"},
          {SelectPageRangeDialog::kPagesWithoutPictureId, kWithout},
          {SelectPageRangeDialog::kAllPagesId, kRemoving}},
         {SelectPageRangeDialog::kThisPageId},
         PageRangeAnswer,
         {0},
         {{0}, {1}, {2}, {3}}},
        {"page range on pages",
         PageRangeDialog(false),
         kColourPrompt,
         {{SelectPageRangeDialog::kThisPageId, L"diese Seite"},
          {SelectPageRangeDialog::kPagesWithoutPictureId, kWithout},
          {SelectPageRangeDialog::kAllPagesId, kRemoving}},
         {SelectPageRangeDialog::kThisPageId},
         PageRangeAnswer,
         {0},
         {{0}, {2}, {3}}},
    };
}

class ChoiceDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Placed away from the screen's corner and given a size of its own, so a dialog centred on
        // this window can be told from one left at a default position.
        owner_ = new wxFrame(nullptr, wxID_ANY, L"owner", wxPoint(100, 50), wxSize(900, 700));
        owner_->Show();
    }
    // Top-level windows in wxWidgets are ended with Destroy, which leaves the deletion to the
    // library. The dialogs are children of this window but belong to the test bodies, so they are
    // gone before this runs and are not deleted twice.
    void TearDown() override { owner_->Destroy(); }

    GuiStyle* Skin() { return GetApplication()->GetSkin(); }

    // The radio buttons in the order they were made, which is the order
    // they are shown in.
    static std::vector<wxRadioButton*> RadioButtons(wxWindow* window)
    {
        std::vector<wxRadioButton*> buttons;
        // Walks the children depth first, since buttons may sit inside panels or the frame.
        // wxWidgets keeps children in creation order, and that makes the index comparable with the
        // offered list.
        for (wxWindow* child : window->GetChildren()) {
            if (auto* radio = dynamic_cast<wxRadioButton*>(child))
                buttons.push_back(radio);
            for (wxRadioButton* inner : RadioButtons(child))
                buttons.push_back(inner);
        }
        return buttons;
    }

    static bool ShowsText(wxWindow* window, const wxString& text)
    {
        for (wxWindow* child : window->GetChildren()) {
            auto* label = dynamic_cast<wxStaticText*>(child);
            // The whole label has to match, not a part of it. The recursion also looks below
            // windows that are labels themselves but show another text.
            if ((label && label->GetLabel() == text) || ShowsText(child, text))
                return true;
        }
        return false;
    }

    wxFrame* owner_ = nullptr;
};

TEST_F(ChoiceDialogsTest, OfferedChoicesAndAnswers)
{
    for (const ChoiceCase& c : ChoiceCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<wxDialog> dialog(c.make(Skin(), owner_));
        EXPECT_EQ(dialog->GetName(), L"textBox");
        EXPECT_TRUE(ShowsText(dialog.get(), c.prompt));

        const std::vector<wxRadioButton*> radios = RadioButtons(dialog.get());
        // Fatal, because the loops below use the same index for the buttons, the offered entries
        // and the expected answers.
        ASSERT_EQ(radios.size(), c.offered.size());
        for (size_t i = 0; i < radios.size(); ++i) {
            EXPECT_EQ(radios[i]->GetId(), c.offered[i].id) << i;
            // The text is a window separate from the radio button, found by the button's id plus
            // 1000. New button ids must keep that distance free.
            wxWindow* label = dialog->FindWindow(c.offered[i].id + 1000);
            ASSERT_NE(label, nullptr) << c.offered[i].id;
            EXPECT_EQ(label->GetLabel(), c.offered[i].label);
            const bool first = std::find(c.selectedAtStart.begin(), c.selectedAtStart.end(),
                                         radios[i]->GetId()) != c.selectedAtStart.end();
            EXPECT_EQ(radios[i]->GetValue(), first) << radios[i]->GetId();
        }
        EXPECT_EQ(c.answer(dialog.get()), c.answerAtStart);
        for (size_t i = 0; i < radios.size(); ++i) {
            // Selecting a button switches off the others of its group and leaves the other group
            // as it was. No event is sent, so the answer has to come from the button states at the
            // time of the call.
            radios[i]->SetValue(true);
            EXPECT_EQ(c.answer(dialog.get()), c.answerAfterEach[i])
                << "after selecting " << radios[i]->GetId();
        }
    }
}

TEST_F(ChoiceDialogsTest, FramedTitledFittedAndCentred)
{
    for (const ChoiceCase& c : ChoiceCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<wxDialog> dialog(c.make(Skin(), owner_));
        // The frame must be the dialog's first child. A first child of another class gives null
        // and stops the test at the next check.
        auto* frame = dynamic_cast<ControlDecorator*>(dialog->GetChildren().GetFirst()->GetData());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetLabel(), dialog->GetTitle());
        // The dialog is neither larger nor smaller than its layout asks for.
        EXPECT_EQ(dialog->GetClientSize(), dialog->GetSizer()->GetMinSize());
        const wxPoint centre = dialog->GetScreenRect().GetPosition() + dialog->GetSize() / 2;
        const wxPoint ownerCentre = owner_->GetScreenRect().GetPosition() + owner_->GetSize() / 2;
        // One pixel is allowed for integer halving. An owner 900 wide at 0 and a dialog 335 wide
        // give a left edge of 565 / 2 = 282, hence a centre of 282 + 167 = 449 against 450.
        EXPECT_LE(std::abs(centre.x - ownerCentre.x), 1);
        EXPECT_LE(std::abs(centre.y - ownerCentre.y), 1);
    }
}

TEST_F(ChoiceDialogsTest, ButtonsEndWithOkOrCancel)
{
    for (const ChoiceCase& c : ChoiceCases()) {
        SCOPED_TRACE(c.name);
        for (const int id : {wxID_OK, wxID_CANCEL}) {
            // Built anew for each button, so the second ending does not depend on the state the
            // first one left.
            std::unique_ptr<wxDialog> dialog(c.make(Skin(), owner_));
            EXPECT_EQ(CloseWithButton(dialog.get(), id), id);
        }
    }
    // Pins the numbers behind the two ids, which the comparisons above would accept whatever they
    // were.
    EXPECT_EQ(wxID_OK, 5100);
    EXPECT_EQ(wxID_CANCEL, 5101);
}

TEST_F(ChoiceDialogsTest, APictureDialogShowsTheImageAtItsSize)
{
    // One name the store knows and one it does not; both must lead to a usable dialog.
    for (const wxString& name : {wxString(L"button-color"), wxString(L"kein-solches-bild")}) {
        SCOPED_TRACE(name);
        BitmapDialog dialog(name, Skin(), owner_, L"Bild");
        auto* panel = dynamic_cast<BitmapPanel*>(dialog.FindWindowByName(L"BitmapPanel"));
        ASSERT_NE(panel, nullptr);
        // A missing name shows the store's placeholder.
        const wxSize size = ResourceStore::GetBitmap(name).GetSize();
        // Without this check two empty sizes would be equal, and a panel showing nothing would
        // pass the comparison that follows.
        EXPECT_TRUE(size.x > 0 && size.y > 0);
        EXPECT_EQ(panel->GetSize(), size);
        EXPECT_EQ(dialog.GetName(), L"textBox");
        // Here a single dialog is ended twice, first with OK and then with Cancel, so it must be
        // possible to show it again.
        for (const int id : {wxID_OK, wxID_CANCEL})
            EXPECT_EQ(CloseWithButton(&dialog, id), id);
    }
}

// Enter and Escape reach the skin's hidden native buttons; real keys on the
// shared display, so this suite runs alone.
class ChoiceDialogsScreenTest : public ChoiceDialogsTest {};

TEST_F(ChoiceDialogsScreenTest, EnterAcceptsAndEscapeCancels)
{
    using Maker = std::function<wxDialog*(GuiStyle*, wxWindow*)>;
    std::vector<std::pair<const char*, Maker>> makers;
    // The list of cases is a temporary, but the names point to string literals and the makers are
    // copied, so the entries stay valid after the loop.
    for (const ChoiceCase& c : ChoiceCases())
        makers.emplace_back(c.name, c.make);
    // Added by hand because the table of choices does not contain the picture dialog.
    makers.emplace_back("picture", [](GuiStyle* style, wxWindow* parent) -> wxDialog* {
        return new BitmapDialog(L"button-color", style, parent, L"Bild");
    });
    for (const auto& [name, make] : makers) {
        SCOPED_TRACE(name);
        const struct {
            int key;
            int result;
        } kKeys[] = {{WXK_RETURN, wxID_OK}, {WXK_ESCAPE, wxID_CANCEL}};
        for (const auto& k : kKeys) {
            // The dialog is destroyed at the end of each round, so the next key press cannot land
            // in a dialog left over from the one before.
            std::unique_ptr<wxDialog> dialog(make(Skin(), owner_));
            EXPECT_EQ(CloseWithKey(dialog.get(), k.key), k.result) << k.key;
        }
    }
}

} // namespace
