// The editor's context menus and numbered actions on a single-page editor
// over page 1 of the photo book: which menu a right press opens and how it
// is prepared, what each item and each of the 28 action codes does to the
// model, and the colour and frame transfers with their range dialogs.
#include "dialogs/ColourPick.h"
#include "dialogs/SelectElementRangeDialog.h"
#include "editor/EditorCommand.h"
#include "editor/EditorView.h"
#include "editor/MetaEditorView.h"
#include "document/MenuShortcuts.h"
#include "foundation/ProgramEvents.h"
#include "model/BookRoot.h"
#include "model/ClipArtGraphics.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "tests/editor/CanvasFixture.h"
#include "tests/editor/EditorViewFixture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Sends mouse presses, action events and menu commands to an editor view and checks the boxes,
// selection, menus and undo steps they leave behind. Popups, colour choices, message boxes and
// dialogs are replaced by recorders and scripted answers, so no test waits for a user. Most tests
// start from the three boxes placed in SetUp, with only the first one selected. A table holds one
// row per action code, and a parameterised test runs each row on a fresh fixture. The last test
// presses on the spine through a real canvas instead. These constants are the numbers passed to
// GetMenu.
enum { kPageMenu, kSpineMenu, kImageMenu, kTextMenu, kGroupMenu };

// Records the menus the view would pop up.
class MenuRecorder {
public:
    MenuRecorder()
    {
        // The presenter captures this, so the recorder has to stay where it was built until its
        // destructor puts the previous presenter back. Nothing pops up: the press returns at once
        // and only the pointer is kept, without ownership.
        previous_ = EditorView::SetMenuPresenter([this](wxWindow*, wxMenu* menu) { shown.push_back(menu); });
    }
    ~MenuRecorder() { EditorView::SetMenuPresenter(previous_); }
    // Null until a first menu has opened. The list is not cleared between presses, so after a
    // press that opens no menu this still returns the earlier one.
    wxMenu* Last() const { return shown.empty() ? nullptr : shown.back(); }

    std::vector<wxMenu*> shown;

private:
    EditorView::MenuPresenter previous_;
};

// Answers every colour choice with `colour` and counts the choices.
class ColourAnswer {
public:
    explicit ColourAnswer(const wxColour& colour)
    {
        // The lambda counts through this and holds its own copy of the colour. The picker it
        // replaces is kept, and answers again as soon as this object goes out of scope.
        previous_ = SetColourPickerForTesting([this, colour](wxWindow*, const wxColour&) {
            ++asked;
            return colour;
        });
    }
    ~ColourAnswer() { SetColourPickerForTesting(previous_); }
    int asked = 0;

private:
    ColourPicker previous_;
};

// A range dialog step: ticks the radio buttons of these ids, then OK.
ScriptedDialogs::Step Tick(std::vector<int> ids)
{
    // The ids are captured by value because the step runs later, when the dialog opens and the
    // argument of Tick is long gone.
    return [ids](wxDialog* dialog) {
        for (int id : ids) {
            // An id that is missing or belongs to another kind of control is passed over in
            // silence, so a wrong id shows only in the expectations of the test that used it.
            if (auto* radio = dynamic_cast<wxRadioButton*>(dialog->FindWindow(id)))
                radio->SetValue(true);
        }
        return int(wxID_OK);
    };
}

} // namespace

class EditorActionsTest : public EditorViewFixture {
public:
    // The table of action cases below reads the fixture.
    using EditorViewFixture::document_;
    using EditorViewFixture::Mm;
    using EditorViewFixture::page_;
    using EditorViewFixture::processor_;
    using EditorViewFixture::Selection;
    using EditorViewFixture::UndoSteps;
    using EditorViewFixture::view_;
    void SetUp() override
    {
        EditorViewFixture::SetUp();
        // The order of these three calls fixes the list positions: a_ is 0, b_ is 1 and c_ is 2.
        // The action table relies on it, for instance when a_ must reach index 2 after being
        // brought to the front.
        a_ = AddText({Mm(20), Mm(20), Mm(30), Mm(20)});
        b_ = AddText({Mm(80), Mm(60), Mm(40), Mm(30)});
        c_ = Add(std::make_unique<ImageElement>(page_->GetRoot(), Mm(40), Mm(120), Mm(50), Mm(40)));
        // At works from the drawn rectangles, so the boxes have to be drawn once before a test can
        // aim a press at them.
        Draw();
        Selection() = {a_};
    }
    void Act(int code)
    {
        wxCommandEvent event(EVT_EDITOR_ACTION, 0);
        event.SetInt(code);
        // ProcessEvent handles the event before it returns, so a test can check the model on the
        // very next line.
        view_->ProcessEvent(event);
    }
    void Fire(wxMenu* menu, int id)
    {
        // A failed ASSERT leaves only Fire, not the test that called it. The test is marked as
        // failed but goes on with its next line.
        ASSERT_NE(nullptr, menu);
        // This checks that the menu has the item, not that the item is enabled; tests that care
        // about that ask IsEnabled themselves.
        ASSERT_TRUE(menu->FindItem(id));
        menu->SendEvent(id);
    }
    void RightClick(Element* box) { Send(wxEVT_RIGHT_DOWN, At(box, 0.5, 0.5)); }
    // The point near the lower right corner has to stay free of boxes. A box placed there would
    // turn this into a press on that box.
    void RightClickPage() { Send(wxEVT_RIGHT_DOWN, At(page_, 0.95, 0.95)); }
    // Turns fractions of a node's drawn rectangle into a point for Send. With a left edge of 10, a
    // width of 200 and fx 0.5 the result is x = 110. The node has to be a VisibleBookNode that has
    // been drawn since it was added.
    static wxPoint At(BookNode* node, double fx, double fy)
    {
        const wxRect r = dynamic_cast<VisibleBookNode*>(node)->GetDrawnRect();
        return wxPoint(r.x + int(r.width * fx), r.y + int(r.height * fy));
    }
    size_t Boxes() const { return page_->GetElements().size(); }
    size_t IndexOf(Element* box) const
    {
        const auto& boxes = page_->GetElements();
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].get() == box)
                return i;
        }
        // A box that is not on the page gives the number of boxes. After a_ is deleted two are
        // left, so the result 2 in the delete case means that a_ is gone. Only pointers are
        // compared; the box itself is not read.
        return boxes.size();
    }
    bool CanUndo() const { return processor_->CanUndo(); }

    // Records message boxes, not the boxes on the page, and supplies the answers queued with
    // Answer.
    MessageBoxRecorder boxes_;
    MenuRecorder menus_;
    Element* a_ = nullptr;
    Element* b_ = nullptr;
    Element* c_ = nullptr;
};

TEST_F(EditorActionsTest, ARightPressPicksTheMenuOfWhatLiesUnderThePointer)
{
    auto* clipArt = Add(std::make_unique<GraphicsElement>(page_->GetRoot(), Mm(120), Mm(150), Mm(30), Mm(30)));
    // The new clip art needs a drawn rectangle before the press below can hit it.
    Draw();

    // Clip art is selected, but has no menu.
    RightClick(clipArt);
    EXPECT_EQ(ElementSelection{clipArt}, Selection());
    EXPECT_TRUE(menus_.shown.empty());

    // One of three selected boxes keeps all three: the group menu.
    Selection() = {a_, b_, c_};
    RightClick(b_);
    EXPECT_EQ(3u, Selection().size());
    EXPECT_EQ(view_->GetMenu(kGroupMenu), menus_.Last());

    // An image box alone: its menu, "Bild entfernen" off without a picture.
    RightClick(c_);
    // c_ is still one of three selected boxes, so this press keeps the group. Only after the
    // selection is cleared does the same press select c_ alone and open the image menu.
    EXPECT_EQ(3u, Selection().size());
    Selection().clear();
    RightClick(c_);
    EXPECT_EQ(ElementSelection{c_}, Selection());
    ASSERT_EQ(view_->GetMenu(kImageMenu), menus_.Last());
    EXPECT_FALSE(menus_.Last()->IsEnabled(kMenuRemovePicture));

    // The page: the selection goes, the page menu opens.
    RightClickPage();
    EXPECT_TRUE(Selection().empty());
    ASSERT_EQ(view_->GetMenu(kPageMenu), menus_.Last());
    EXPECT_FALSE(menus_.Last()->IsEnabled(kMenuRemovePicture));
    // SetUp adds its boxes without undoable commands, so there is nothing to undo or redo yet.
    EXPECT_FALSE(menus_.Last()->IsEnabled(kMenuUndo));
    EXPECT_FALSE(menus_.Last()->IsEnabled(kMenuRedo));
}

TEST_F(EditorActionsTest, MenusCarryTheUndoNamesAndPageLayoutsAreCopiedBeforeTheyArePasted)
{
    RightClick(a_);
    ASSERT_EQ(view_->GetMenu(kTextMenu), menus_.Last());
    Fire(menus_.Last(), kMenuDelete); // "Löschen"
    EXPECT_EQ(2u, Boxes());
    // Undoing the deletion brings a_ back and leaves one step to redo, which the page menu must
    // then offer under the processor's own label.
    ASSERT_TRUE(processor_->Undo());
    RightClickPage();
    wxMenu* menu = menus_.Last();
    ASSERT_EQ(view_->GetMenu(kPageMenu), menu);
    EXPECT_TRUE(menu->IsEnabled(kMenuRedo));
    EXPECT_EQ(processor_->GetRedoMenuLabel(), menu->GetLabel(kMenuRedo));
    EXPECT_FALSE(menu->IsEnabled(kMenuPastePageLayout));

    Fire(menu, kMenuCopyPageLayout); // "Seitenlayout kopieren"
    RightClickPage();
    EXPECT_TRUE(menus_.Last()->IsEnabled(kMenuPastePageLayout));
    // The page holds boxes: the question comes first, and No leaves it.
    const size_t steps = UndoSteps();
    // The answer is queued first because the question is asked while Fire is still running.
    boxes_.Answer(wxNO);
    Fire(menus_.Last(), kMenuPastePageLayout);
    ASSERT_EQ(1u, boxes_.Count());
    // The mask keeps only the bits under test, so further style flags on the message box do not
    // matter.
    EXPECT_EQ(long(wxYES_NO | wxICON_QUESTION), boxes_.Last().style & (wxYES_NO | wxICON_QUESTION));
    EXPECT_EQ(steps, UndoSteps());
    EXPECT_EQ(3u, Boxes());
}

// The keys the menus show are the program's keys for those commands, and
// the toolkit reads them in the test's C locale too (a German "Strg" or
// "Entf" in a label is understood only under a German translation).
TEST_F(EditorActionsTest, KeysTheMenusShowAreTheProgramsKeysInAnyLocale)
{
    RightClick(a_);
    // Deletes a_ and leaves b_ on the page for the presses that open a box menu.
    Fire(menus_.Last(), kMenuDelete); // something to undo
    struct Item {
        const char* name;
        // Opens the menu that holds the item: a press on b_ for cut, copy and delete, a press on
        // the page for the others.
        std::function<void()> open;
        int item;
        int command;
    };
    const Item kItems[] = {
        {"cut", [&] { RightClick(b_); }, kMenuCut, wxID_CUT},
        {"copy", [&] { RightClick(b_); }, kMenuCopy, wxID_COPY},
        {"delete", [&] { RightClick(b_); }, kMenuDelete, wxID_DELETE},
        {"paste", [&] { RightClickPage(); }, kMenuPaste, wxID_PASTE},
        {"undo", [&] { RightClickPage(); }, kMenuUndo, wxID_UNDO},
        {"redo", [&] { RightClickPage(); }, kMenuRedo, wxID_REDO},
    };
    for (const Item& item : kItems) {
        SCOPED_TRACE(item.name);
        item.open();
        ASSERT_NE(menus_.Last(), nullptr);
        const wxMenuItem* entry = menus_.Last()->FindItem(item.item);
        ASSERT_NE(entry, nullptr);
        // GetAccel returns a new object that the caller has to delete, or null when the label
        // holds no key the toolkit can read.
        std::unique_ptr<wxAcceleratorEntry> shown(entry->GetAccel());
        ASSERT_NE(shown, nullptr) << entry->GetItemLabel();
        // Searches the shortcuts by their command field. The menu item has an id of its own, so
        // the table above pairs each item with the program command whose key it must show.
        const MenuShortcut* key = FindShortcut(&MenuShortcut::command, item.command);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(shown->GetFlags(), key->flags);
        EXPECT_EQ(shown->GetKeyCode(), key->keyCode);
    }
}

TEST_F(EditorActionsTest, ARightPressDuringADragKeepsTheSelectionAndStillOpensTheMenu)
{
    Send(wxEVT_LEFT_DOWN, At(a_, 0.5, 0.5));
    Send(wxEVT_MOTION, At(a_, 0.5, 0.5) + wxPoint(20, 10), false, true);
    // Makes sure that a drag has really begun; otherwise the checks below would pass without
    // testing one.
    ASSERT_NE(EditorView::kIdle, view_->GetDragMode());
    RightClick(b_);
    EXPECT_EQ(ElementSelection{a_}, Selection());
    EXPECT_EQ(view_->GetMenu(kTextMenu), menus_.Last());

    // No action changes anything while the drag lasts.
    const wxRect during = a_->GetRect();
    for (int code = 0; code < kEditorActionCount; ++code) {
        if (code == kEditorChooseBackgroundColour || code == kEditorEditSelection)
            continue; // would open dialogs if the guard failed; covered below
        Act(code);
    }
    EXPECT_EQ(3u, Boxes());
    EXPECT_EQ(during, a_->GetRect());
    // The button has not been released, so the drag has not added an undo step either.
    EXPECT_EQ(0u, UndoSteps());
    LoseCapture();
}

struct ActionCase {
    int code;
    std::vector<int> before; // actions sent first
    bool selectTwo;          // a_ and b_ instead of a_ alone
    // Applied after selectTwo, so c_ alone is selected if a row sets both.
    bool selectImage;        // c_ instead of a_
    // Runs after the action and returns whether the model is as the row demands. It gets the
    // fixture as an argument because the table is built outside any test.
    std::function<bool(EditorActionsTest&)> holds;
};

// Centres are computed with integer halves, so two aligned boxes may differ by one unit: 25 and 26
// meet, 25 and 27 do not.
bool CentresMeet(int a, int b)
{
    return std::abs(a - b) <= 1;
}

// Row n has to describe action code n. A new code needs its row at the same position, not just
// anywhere in the table.
const ActionCase kActionCases[] = {
    {kEditorNewImageBox, {}, false, false, [](EditorActionsTest& f) {
         // New boxes go to the end of the list, so the last element is the one just made.
         return f.Boxes() == 4 && dynamic_cast<ImageElement*>(f.page_->GetElements().back().get());
     }},
    {kEditorNewTextBox, {}, false, false, [](EditorActionsTest& f) {
         return f.Boxes() == 4 && dynamic_cast<TextElement*>(f.page_->GetElements().back().get());
     }},
    {kEditorSelectAll, {}, false, false, [](EditorActionsTest& f) { return f.Selection().size() == 3; }},
    {kEditorDuplicate, {}, false, false, [](EditorActionsTest& f) {
         const Element* copy = f.page_->GetElements().back().get();
         return f.Boxes() == 4 && copy->GetPosition() == f.a_->GetPosition() + wxPoint(f.Mm(20), f.Mm(20));
     }},
    {kEditorCopy, {}, false, false, [](EditorActionsTest& f) { return f.Boxes() == 3 && f.view_->GetEditor()->CanPaste(); }},
    {kEditorCut, {}, false, false, [](EditorActionsTest& f) { return f.Boxes() == 2 && f.view_->GetEditor()->CanPaste(); }},
    {kEditorPaste, {kEditorCopy}, false, false, [](EditorActionsTest& f) { return f.Boxes() == 4; }},
    {kEditorUndo, {kEditorDelete}, false, false, [](EditorActionsTest& f) { return f.Boxes() == 3; }},
    {kEditorRedo, {kEditorDelete, kEditorUndo}, false, false, [](EditorActionsTest& f) { return f.Boxes() == 2; }},
    {kEditorDelete, {}, false, false, [](EditorActionsTest& f) { return f.Boxes() == 2 && f.IndexOf(f.a_) == 2; }},
    {kEditorBringToFront, {}, false, false, [](EditorActionsTest& f) { return f.IndexOf(f.a_) == 2; }},
    {kEditorSendToBack, {}, false, true, [](EditorActionsTest& f) { return f.IndexOf(f.c_) == 0; }},
    {kEditorRemoveBackground, {}, false, false, [](EditorActionsTest& f) {
         ImageElement* background = f.page_->GetBackgroundElement();
         // A page without a background element and one whose element is empty both count as having
         // no background.
         return !background || background->IsEmpty();
     }},
    {kEditorChooseBackgroundColour, {}, false, false, [](EditorActionsTest& f) { return f.page_->GetBackgroundColour() == *wxRED; }},
    {kEditorRemoveImage, {}, false, true, [](EditorActionsTest& f) {
         return f.Boxes() == 3 && static_cast<ImageElement*>(f.c_)->IsEmpty();
     }},
    {kEditorEditSelection, {}, false, false, [](EditorActionsTest& f) { return !f.view_->GetHintsOn(); }},
    {kEditorToggleSnapping, {}, false, false, [](EditorActionsTest& f) { return !f.view_->GetSnapToBoxes(); }},
    {kEditorAlignLeft, {}, true, false, [](EditorActionsTest& f) { return f.a_->GetRect().GetLeft() == f.b_->GetRect().GetLeft(); }},
    {kEditorAlignRight, {}, true, false, [](EditorActionsTest& f) { return f.a_->GetRect().GetRight() == f.b_->GetRect().GetRight(); }},
    {kEditorCentreHorizontally, {}, true, false, [](EditorActionsTest& f) {
         return CentresMeet(f.a_->GetRect().GetX() + f.a_->GetRect().GetWidth() / 2,
                            f.b_->GetRect().GetX() + f.b_->GetRect().GetWidth() / 2);
     }},
    {kEditorAlignTop, {}, true, false, [](EditorActionsTest& f) { return f.a_->GetRect().GetTop() == f.b_->GetRect().GetTop(); }},
    {kEditorAlignBottom, {}, true, false, [](EditorActionsTest& f) { return f.a_->GetRect().GetBottom() == f.b_->GetRect().GetBottom(); }},
    {kEditorCentreVertically, {}, true, false, [](EditorActionsTest& f) {
         return CentresMeet(f.a_->GetRect().GetY() + f.a_->GetRect().GetHeight() / 2,
                            f.b_->GetRect().GetY() + f.b_->GetRect().GetHeight() / 2);
     }},
    {kEditorNudgeLeft, {}, false, false, [](EditorActionsTest& f) { return f.a_->GetPosition() == wxPoint(f.Mm(20) - f.Mm(1), f.Mm(20)); }},
    {kEditorNudgeRight, {}, false, false, [](EditorActionsTest& f) { return f.a_->GetPosition() == wxPoint(f.Mm(20) + f.Mm(1), f.Mm(20)); }},
    {kEditorNudgeDown, {}, false, false, [](EditorActionsTest& f) { return f.a_->GetPosition() == wxPoint(f.Mm(20), f.Mm(20) + f.Mm(1)); }},
    {kEditorNudgeUp, {}, false, false, [](EditorActionsTest& f) { return f.a_->GetPosition() == wxPoint(f.Mm(20), f.Mm(20) - f.Mm(1)); }},
    {kEditorToggleGrid, {}, false, false, [](EditorActionsTest& f) {
         BookRoot* root = f.page_->GetRoot();
         // The spacing is about 0.394 and the tolerance about 0.197. Switching the grid on must
         // not mark the document as modified.
         return root->GetGridSpacing() == 10 / 25.4 && root->GetGridSnapTolerance() == 5 / 25.4
                && !f.document_.IsModified();
     }},
};

// Stops the build when a code is added without a row. It compares counts only; the order is
// checked when each case runs.
static_assert(sizeof(kActionCases) / sizeof(kActionCases[0]) == kEditorActionCount);

class EditorActionCodeTest : public EditorActionsTest, public testing::WithParamInterface<size_t> {};

TEST_P(EditorActionCodeTest, ChangesTheModelAsItSays)
{
    const ActionCase& c = kActionCases[GetParam()];
    ASSERT_EQ(int(GetParam()), c.code); // one case per code, in order
    ColourAnswer red(*wxRED);
    ScriptedDialogs dialogs;
    if (c.selectTwo)
        Selection() = {a_, b_};
    if (c.selectImage)
        Selection() = {c_};
    // These run after the selection is set, so a copy sent before a paste takes the selected box.
    for (int code : c.before)
        Act(code);
    if (c.code == kEditorChooseBackgroundColour)
        dialogs.AddAnswer(wxID_OK); // this page
    if (c.code == kEditorEditSelection)
        dialogs.AddAnswer(wxID_CANCEL);
    Act(c.code);
    EXPECT_TRUE(c.holds(*this));
    // An answer left over means that an expected dialog never opened, so this also proves that the
    // two cases with a queued answer really asked.
    EXPECT_EQ(0u, dialogs.Pending());
}

INSTANTIATE_TEST_SUITE_P(EveryCode, EditorActionCodeTest,
                         testing::Range(size_t(0), std::size(kActionCases)));

TEST_F(EditorActionsTest, UnknownCodesChangeNothingAndTheGridTogglesBack)
{
    // Valid codes run from 0 to kEditorActionCount - 1, so the count itself is the first value
    // past the end and -1 lies just below the start.
    for (int code : {kEditorActionCount, 100, -1}) {
        Act(code);
        EXPECT_EQ(3u, Boxes());
        EXPECT_EQ(0u, UndoSteps());
    }
    BookRoot* root = page_->GetRoot();
    Act(kEditorToggleGrid);
    Act(kEditorToggleGrid);
    // Spacing 0 is the state with the grid off. The tolerance keeps its value when the grid is
    // switched off.
    EXPECT_EQ(0.0, root->GetGridSpacing());
    EXPECT_DOUBLE_EQ(5 / 25.4, root->GetGridSnapTolerance());
    EXPECT_FALSE(document_.IsModified());
}

TEST_F(EditorActionsTest, TheColourItemChoosesAColourAndTransferAsksOnlyForTheRange)
{
    ColourAnswer blue(*wxBLUE);
    ScriptedDialogs dialogs;
    dialogs.AddAnswer(wxID_OK);
    RightClickPage();
    Fire(menus_.Last(), kMenuBackgroundColour); // "Hintergrundfarbe..."
    EXPECT_EQ(1, blue.asked);
    EXPECT_EQ(*wxBLUE, page_->GetBackgroundColour());

    // "Farbe übertragen...": the page's colour to every page, no colour choice.
    dialogs.AddAnswer(wxID_OK);
    RightClickPage();
    // The background choice above has already shown its range dialog, so the transfer is measured
    // against this count: exactly one more dialog, and no second colour choice.
    const size_t seen = dialogs.Seen().size();
    Fire(menus_.Last(), kMenuTransferColour);
    EXPECT_EQ(1, blue.asked);
    EXPECT_EQ(seen + 1, dialogs.Seen().size());
}

TEST_F(EditorActionsTest, AFrameGoesToThePageTheSpreadOrTheBookWithOrWithoutOtherKinds)
{
    struct Case {
        std::vector<int> ticks;
        bool textGetsIt;
        bool imageGetsIt;
    };
    const Case kCases[] = {
        {{SelectElementRangeDialog::kSameKindId, SelectElementRangeDialog::kThisPageId}, true, false},
        {{SelectElementRangeDialog::kBothKindsId, SelectElementRangeDialog::kThisPageId}, true, true},
        {{SelectElementRangeDialog::kBothKindsId, SelectElementRangeDialog::kThisSpreadId}, true, true},
        {{SelectElementRangeDialog::kSameKindId, SelectElementRangeDialog::kAllPagesId}, true, false},
    };
    ScriptedDialogs dialogs;
    for (const Case& c : kCases) {
        // Resets both targets so that a frame left by the previous round cannot satisfy this one.
        b_->SetBorderWidth(0);
        c_->SetBorderWidth(0);
        a_->SetBorderWidth(Mm(2));
        dialogs.Add(Tick(c.ticks));
        // With nothing selected, the press selects a_ alone and opens its text menu instead of the
        // group menu.
        Selection().clear();
        RightClick(a_);
        Fire(menus_.Last(), kMenuTransferFrame);
        EXPECT_EQ(c.textGetsIt, b_->GetBorderWidth() == Mm(2));
        EXPECT_EQ(c.imageGetsIt, c_->GetBorderWidth() == Mm(2));
    }
}

// The sample clip art goes where the last right press was, like a new box
// from the page menu.
TEST_F(EditorActionsTest, TheSampleClipArtLandsAtTheRightPress)
{
    const wxPoint at = At(page_, 0.5, 0.8);
    // This press only supplies the position; the handler is then called directly with an empty
    // event.
    Send(wxEVT_RIGHT_DOWN, at);
    wxCommandEvent event(wxEVT_MENU);
    view_->OnNewSampleClipart(event);

    ASSERT_EQ(4u, Boxes());
    auto* clipArt = dynamic_cast<GraphicsElement*>(page_->GetElements().back().get());
    ASSERT_NE(nullptr, clipArt);
    EXPECT_EQ(GetSharedGraphic("svg_ahoj"), clipArt->GetGraphic());
    // The comparison above would also hold if both sides were null, so the graphic is checked on
    // its own.
    EXPECT_NE(nullptr, clipArt->GetGraphic());
    EXPECT_EQ(wxSize(4 * Mm(20), 3 * Mm(20)), clipArt->GetSize());
    const wxPoint corner = page_->GetDrawnRect().GetPosition();
    // Turns the press back into page units: its distance from the drawn page corner divided by the
    // scale. An offset of 100 pixels at scale 0.5 gives 200. One unit of difference is allowed for
    // rounding.
    EXPECT_NEAR((at.x - corner.x) / Scale(), clipArt->GetPosition().x, 1.0);
    EXPECT_NEAR((at.y - corner.y) / Scale(), clipArt->GetPosition().y, 1.0);
    EXPECT_EQ(ElementSelection{clipArt}, Selection());
    EXPECT_EQ(1u, UndoSteps());
}

// The spine of the demo book's cover in the work mode's editor on a canvas.
class SpineMenuTest : public CanvasFixture {};

TEST_F(SpineMenuTest, ASpineTextBoxOpensTheTextMenuWithoutBeingSelected)
{
    ASSERT_NO_FATAL_FAILURE(OpenDemoEditor());
    editor_->SetView(0); // the cover with its spine
    Paint();
    // Each link is tested before the next is followed, so a view without a spread or editor ends
    // in the assertion below rather than a crash.
    Spine* spine = Spread() && Spread()->GetEditor() ? Spread()->GetEditor()->GetBookRoot()->GetSpine() : nullptr;
    ASSERT_NE(nullptr, spine);
    spine->SetEditable(true);
    const wxSize size = spine->GetSize();
    // A quarter of the size as offset and half as extent centre the box: on a spine of 40 by 400
    // it lies at 10, 100 and measures 20 by 200.
    Element* text = spine->AddElement(
        std::make_unique<TextElement>(spine->GetRoot(), size.x / 4, size.y / 4, size.x / 2, size.y / 2));
    // Painted again so that the new box has a place on the canvas for ClientPointOf to find.
    Paint();

    MenuRecorder menus;
    MessageBoxRecorder boxes;
    wxMouseEvent press(wxEVT_RIGHT_DOWN);
    press.SetPosition(ClientPointOf(text));
    canvas_->ProcessWindowEvent(press);
    EXPECT_TRUE(Spread()->GetEditor()->GetSelection().empty());
    ASSERT_EQ(Spread()->GetMenu(kTextMenu), menus.Last());

    // "Eigenschaften..." edits that box: its text dialog opens.
    ScriptedDialogs dialogs;
    dialogs.AddAnswer(wxID_CANCEL);
    // The selection is empty, so the command has to act on the box that was pressed.
    menus.Last()->SendEvent(kMenuProperties);
    EXPECT_EQ(1u, dialogs.Seen().size());
    EXPECT_EQ(0u, dialogs.Pending());
}
