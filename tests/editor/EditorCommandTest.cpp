// The editor's commands reached both ways: the item of the context menu a
// right press opens, and the action code the edit menu, the toolbar or a
// key sends. On the photo book's spread editor, in a few states of the book
// (nothing selected, a text box, a picture box, two boxes, a locked box on
// the spine, the front cover), every command both ways address alike must
// be enabled alike and change the book, the selection, the copies, the undo
// history and the view alike.
#include "dialogs/ColourPick.h"
#include "dialogs/SelectPageRangeDialog.h"
#include "editor/CoverNavigation.h"
#include "editor/EditLayoutView.h"
#include "editor/EditorCommand.h"
#include "editor/EditorDecoratorStack.h"
#include "editor/FacingNavigation.h"
#include "editor/SelectionDecorator.h"
#include "document/BookDocument.h"
#include "document/BookEditor.h"
#include "document/EditorActions.h"
#include "model/BookRoot.h"
#include "model/ElementContainer.h"
#include "model/FacingPages.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "render/RotatedImageProxy.h"
#include "tests/support/DocumentFixture.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/menu.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What is right-clicked, and selected before.
enum class Situation {
    kNothingSelected, // an empty spot of the inner spread's left page
    kTextBox,         // a text box, selected
    kPictureBox,      // an image box showing a picture, selected
    kTwoBoxes,        // the text box, with the picture box also selected
    kLockedBox,       // the spine's text box, which the selection refuses
    kCoverPage,       // an empty spot of the front cover, which has a picture
};

struct State {
    const char* name;
    Situation situation;
};

const State kStates[] = {
    {"nothing selected", Situation::kNothingSelected},
    {"a text box", Situation::kTextBox},
    {"a picture box", Situation::kPictureBox},
    {"two boxes", Situation::kTwoBoxes},
    {"a locked box", Situation::kLockedBox},
    {"a cover page", Situation::kCoverPage},
};

// The spread editor; it asks which page by script, not by dialog.
class PageAnsweringView : public EditLayoutView {
public:
    using EditLayoutView::EditLayoutView;
    int pageAnswer = -1;

protected:
    int AskForPage(bool, const wxString&) override { return pageAnswer; }
};

// Takes the menu a right press would pop up.
class PoppedMenu {
public:
    PoppedMenu()
    {
        previous_ = EditorView::SetMenuPresenter([this](wxWindow*, wxMenu* menu) { shown = menu; });
    }
    ~PoppedMenu() { EditorView::SetMenuPresenter(previous_); }
    wxMenu* shown = nullptr;

private:
    EditorView::MenuPresenter previous_;
};

std::string Hex(const wxColour& colour)
{
    return colour.IsOk() ? colour.GetAsString(wxC2S_HTML_SYNTAX).ToStdString() : "none";
}

// One fresh photo book in one state, on a spread editor: the inner spread
// 1, or the cover spread for the locked box and the cover page. Its history
// can be undone and redone, and a box was copied.
class Bench {
public:
    Bench(const State& state, const std::string& picturePath)
    {
        processor_ = document_.OnCreateCommandProcessor();
        document_.SetCommandProcessor(processor_);
        document_.SetBook(MakePhotoBook().release());
        root_ = document_.GetBook()->GetRoot();
        const wxString file = wxString::FromUTF8(picturePath);
        picture_ = MakeRef<RotatedImageProxy>(document_.GetBook()->CreateImageProxy(file, file));

        // The inner spread's boxes, on its left page, above any the layout
        // put there.
        FacingPages* inner = root_->GetSpread(1);
        ElementContainer* boxes = inner->GetContainer();
        auto text = std::make_unique<TextElement>(root_, 200, 200, 800, 400);
        text->SetBorderWidth(4);
        text_ = boxes->AddElement(std::move(text));
        auto image = std::make_unique<ImageElement>(root_, 300, 900, 800, 600);
        image->GetReference().SetSource(picture_);
        picture_box_ = boxes->AddElement(std::move(image));
        // The front cover shows a picture; the spine holds its text.
        FacingPages* cover = root_->GetCoverSpread();
        cover->GetRightPage()->SetBackgroundImage(picture_.get());
        Spine* spine = root_->GetSpine();
        spine->SetEditable(true);
        spineBox_ = spine->GetElements().front().get();

        const bool onCover = state.situation == Situation::kLockedBox || state.situation == Situation::kCoverPage;
        auto* stack = new EditorDecoratorStack(std::make_unique<BookEditor>(&document_));
        stack->Push(std::make_unique<SelectionDecorator>(stack->GetEditor()));
        view_ = std::make_unique<PageAnsweringView>(stack);
        NavigationStrategy* navigation = onCover
            ? static_cast<NavigationStrategy*>(new CoverNavigation(document_.GetBook()))
            : new FacingNavigation(document_.GetBook());
        navigation->SetView(onCover ? 0 : 1);
        view_->SetNavigation(navigation);
        // Small: the drawing only places the boxes for the right press.
        wxBitmap bitmap(480, 300);
        wxMemoryDC dc(bitmap);
        view_->DrawPage(&dc, wxRect(0, 0, 480, 300));

        // Something to undo and something to redo, and something to paste.
        BookEditor& editor = *view_->GetEditor();
        ElementContainer* elsewhere = root_->GetSpread(5)->GetLeftPage();
        editor.SetBackground(elsewhere, *wxBLUE);
        editor.SetBackground(elsewhere, *wxGREEN);
        processor_->Undo();
        editor.GetSelection() = {text_};
        editor.CopySelection();
        editor.GetSelection().clear();

        switch (state.situation) {
        case Situation::kNothingSelected:
            Press(EmptySpotOf(inner->GetLeftPage()));
            view_->pageAnswer = 0;
            break;
        case Situation::kTextBox:
            editor.GetSelection() = {text_};
            Press(Centre(text_));
            break;
        case Situation::kPictureBox:
            editor.GetSelection() = {picture_box_};
            Press(Centre(picture_box_));
            break;
        case Situation::kTwoBoxes:
            editor.GetSelection() = {text_, picture_box_};
            Press(Centre(text_));
            break;
        case Situation::kLockedBox:
            Press(Centre(spineBox_));
            break;
        case Situation::kCoverPage:
            Press(EmptySpotOf(cover->GetRightPage()));
            view_->pageAnswer = 1;
            break;
        }
    }

    PageAnsweringView& View() { return *view_; }
    wxMenu* Menu() const { return menu_.shown; }
    VisibleBookNode* Pressed() const { return pressed_; }
    Element* SpineBox() const { return spineBox_; }

    // The command's item of the menu, when the menu offers it enabled.
    void RunFromMenu(int id)
    {
        if (Menu() && Menu()->FindItem(id) && Menu()->IsEnabled(id))
            Menu()->SendEvent(id);
    }
    void RunAction(int code) { SendEditorAction(View(), code); }

    // Everything a command may change.
    std::string State(bool withPositions)
    {
        std::ostringstream out;
        PrintableArea* node = view_->GetCurrentNode();
        Describe(out, node->GetContainer(), withPositions);
        if (auto* spread = dynamic_cast<FacingPages*>(node)) {
            Describe(out, spread->GetLeftPage(), withPositions);
            Describe(out, spread->GetRightPage(), withPositions);
            out << "spans " << spread->GetSpreadBackground() << "\n";
        }
        Describe(out, root_->GetSpine(), withPositions);
        BookEditor& editor = *view_->GetEditor();
        out << "selected";
        for (Element* box : editor.GetSelection())
            out << " " << NameOf(box);
        out << "\ncopies";
        for (const auto& copy : document_.GetCopyList())
            out << " " << copy->GetClassInfo()->GetClassName() << " " << copy->GetSize().x;
        out << " layout " << editor.CanPastePageLayout()
            << "\nsteps " << processor_->GetCommands().GetCount() << " undo "
            << processor_->GetUndoMenuLabel().ToStdString(wxConvUTF8) << " redo "
            << processor_->GetRedoMenuLabel().ToStdString(wxConvUTF8) << "\nhints " << view_->GetHintsOn()
            << " snapping " << view_->GetSnapToBoxes() << " insert " << view_->GetInsertMode() << "\n";
        return out.str();
    }

private:
    // A canvas point on the page where no box lies.
    wxPoint EmptySpotOf(ElementContainer* page)
    {
        const wxRect r = page->GetDrawnRect();
        for (int fy = 19; fy >= 1; --fy) {
            for (int fx = 19; fx >= 1; --fx) {
                const wxPoint point(r.x + r.width * fx / 20, r.y + r.height * fy / 20);
                if (view_->HitTest(point) == page)
                    return point;
            }
        }
        ADD_FAILURE() << "no empty spot on the page";
        return r.GetPosition();
    }
    static wxPoint Centre(Element* box)
    {
        const wxRect r = box->GetDrawnRect();
        return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
    }
    void Press(const wxPoint& at)
    {
        pressed_ = view_->HitTest(at);
        wxMouseEvent event(wxEVT_RIGHT_DOWN);
        event.m_x = at.x;
        event.m_y = at.y;
        view_->ProcessEvent(event);
    }
    std::string NameOf(Element* box) const
    {
        if (box == text_)
            return "text";
        if (box == picture_box_)
            return "picture";
        if (box == spineBox_)
            return "spine text";
        return "other";
    }
    void Describe(std::ostringstream& out, ElementContainer* container, bool withPositions)
    {
        if (!container)
            return;
        ImageElement* background = container->GetBackgroundElement();
        out << "page " << Hex(container->GetBackgroundColour()) << " picture "
            << (background && !background->IsEmpty()) << ":";
        for (const auto& owned : container->GetElements()) {
            Element* box = owned.get();
            out << " [" << NameOf(box) << " " << box->GetClassInfo()->GetClassName();
            if (withPositions)
                out << " at " << box->GetPosition().x << "," << box->GetPosition().y;
            out << " " << box->GetSize().x << "x" << box->GetSize().y << " angle " << box->GetAngle()
                << " empty " << box->IsEmpty() << " border " << box->GetBorderWidth() << "]";
        }
        out << "\n";
    }

    BookDocument document_;
    wxCommandProcessor* processor_ = nullptr;
    BookRoot* root_ = nullptr;
    RefPtr<RotatedImageProxy> picture_;
    Element* text_ = nullptr;
    Element* picture_box_ = nullptr;
    Element* spineBox_ = nullptr;
    std::unique_ptr<PageAnsweringView> view_;
    PoppedMenu menu_;
    VisibleBookNode* pressed_ = nullptr;
};

// The menu item that runs what the action code runs: the command's own, or
// that of the command doing the same for another subject ("Bild entfernen"
// for a page and for an image box).
int MenuItemOf(const EditorCommand& command)
{
    if (command.menuId != 0)
        return command.menuId;
    for (const EditorCommand& other : GetEditorCommands()) {
        if (other.run == command.run && other.menuId != 0)
            return other.menuId;
    }
    return 0;
}

// What the action code addresses in the bench's state: what the view
// itself would pick for it.
VisibleBookNode* ActionSubject(Bench& bench, const EditorCommand& command)
{
    switch (command.subject) {
    case CommandSubject::kSelectedBox: {
        const ElementSelection& selection = bench.View().GetEditor()->GetSelection();
        return selection.size() == 1 ? selection.front() : nullptr;
    }
    case CommandSubject::kViewPage:
        return bench.View().ChooseActionPage(command.action);
    case CommandSubject::kNone:
        break;
    }
    return nullptr;
}

// New boxes and pastes go under the pointer from the menu, to the view's
// default place from an action code: they agree in all but the place.
bool LandsAtThePointer(int code)
{
    return code == kEditorNewImageBox || code == kEditorNewTextBox || code == kEditorPaste;
}

class EditorCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        picture_ = temp_.Write("bild.png", fixtures::MakePng(400, 300));
        previousPicker_ = SetColourPickerForTesting([](wxWindow*, const wxColour&) { return *wxRED; });
    }
    void TearDown() override { SetColourPickerForTesting(previousPicker_); }

    // Range dialogs take their first choice ("this page"); the boxes' own
    // dialogs are cancelled, so that no default style is learned.
    static void AnswerDialogs(ScriptedDialogs& dialogs)
    {
        for (int i = 0; i < 4; ++i) {
            dialogs.Add([](wxDialog* dialog) {
                return dynamic_cast<SelectPageRangeDialog*>(dialog) ? int(wxID_OK) : int(wxID_CANCEL);
            });
        }
    }

    DocumentFixture documents_;
    ScopedTempDir temp_;
    std::string picture_;
    ColourPicker previousPicker_;
};

TEST_F(EditorCommandTest, TheMenuAndTheActionCodeAgreeWhereTheyAddressTheSameThing)
{
    ScriptedDialogs dialogs;
    MessageBoxRecorder messages;
    // What a run showed: the dialogs and the number of messages.
    const auto shown = [&](const std::function<void()>& run) {
        AnswerDialogs(dialogs);
        const size_t seen = dialogs.Seen().size(), boxes = messages.Count();
        run();
        std::string what(std::to_string(messages.Count() - boxes) + " messages;");
        for (size_t i = seen; i < dialogs.Seen().size(); ++i)
            what += " " + dialogs.Seen()[i].ToStdString();
        return what;
    };
    // The commands compared while enabled, by action code.
    std::set<int> comparedEnabled;
    for (const State& state : kStates) {
        // The menu this state's right press opens, and what it offers.
        std::set<int> offered;
        {
            Bench probe(state, picture_);
            if (wxMenu* menu = probe.Menu()) {
                for (const wxMenuItem* item : menu->GetMenuItems())
                    offered.insert(item->GetId());
            }
        }
        for (const EditorCommand& command : GetEditorCommands()) {
            const int item = MenuItemOf(command);
            if (item == 0 || command.action < 0 || offered.count(item) == 0)
                continue; // reached one way only, or not from this menu
            const std::string where = std::string(state.name) + ", action " + std::to_string(command.action);
            Bench byMenu(state, picture_);
            Bench byAction(state, picture_);
            ASSERT_EQ(byMenu.State(true), byAction.State(true)) << where;
            // Only where the action code reaches the node the menu was
            // opened on (or the command takes none).
            VisibleBookNode* subject = ActionSubject(byAction, command);
            if (command.subject != CommandSubject::kNone && subject != byAction.Pressed())
                continue;

            const bool menuEnabled = byMenu.Menu()->IsEnabled(item);
            const bool actionEnabled = command.isEnabled(byAction.View(), CommandTarget{subject, std::nullopt});
            EXPECT_EQ(menuEnabled, actionEnabled) << where;
            if (actionEnabled)
                comparedEnabled.insert(command.action);

            const std::string before = byAction.State(true);
            const std::string menuShowed = shown([&] { byMenu.RunFromMenu(item); });
            const std::string actionShowed = shown([&] { byAction.RunAction(command.action); });
            EXPECT_EQ(menuShowed, actionShowed) << where;
            const bool positions = !LandsAtThePointer(command.action);
            EXPECT_EQ(byMenu.State(positions), byAction.State(positions)) << where;
            if (!actionEnabled) {
                EXPECT_EQ(before, byAction.State(true)) << where << ": disabled, yet something changed";
            }
        }
    }
    // Every command both ways reach was seen at work both ways.
    for (const EditorCommand& command : GetEditorCommands()) {
        if (MenuItemOf(command) != 0 && command.action >= 0) {
            EXPECT_EQ(1u, comparedEnabled.count(command.action)) << "action " << command.action;
        }
    }
}

// The box the selection refuses: its menu offers what acts on that box,
// never what acts on the empty selection.
TEST_F(EditorCommandTest, ALockedBoxOffersItsOwnCommandsButNotTheSelections)
{
    Bench bench(kStates[4], picture_);
    ASSERT_EQ(bench.SpineBox(), bench.Pressed());
    EXPECT_TRUE(bench.View().GetEditor()->GetSelection().empty());
    wxMenu* menu = bench.Menu();
    ASSERT_NE(nullptr, menu);
    struct Item {
        int id;
        bool enabled;
    };
    const Item kItems[] = {
        {kMenuCut, false}, {kMenuCopy, false}, {kMenuDelete, false},
        {kMenuToFront, true}, {kMenuToBack, true}, {kMenuProperties, true}, {kMenuTransferFrame, true},
    };
    for (const Item& item : kItems)
        EXPECT_EQ(item.enabled, menu->IsEnabled(item.id)) << item.id;

    // "Löschen" sent anyway removes nothing.
    const std::string before = bench.State(true);
    menu->SendEvent(kMenuDelete);
    EXPECT_EQ(before, bench.State(true));
}

// The keys of the canvas come from the same table as the menu texts.
TEST(EditorCommandKeysTest, DeleteAndTheArrowsAreTheOnlyKeys)
{
    const std::map<int, int> kKeys = {
        {WXK_DELETE, kEditorDelete},  {WXK_LEFT, kEditorNudgeLeft}, {WXK_RIGHT, kEditorNudgeRight},
        {WXK_DOWN, kEditorNudgeDown}, {WXK_UP, kEditorNudgeUp},
    };
    for (const auto& [key, code] : kKeys)
        EXPECT_EQ(code, EditorActionOfKey(key)) << key;
    for (int key : {int('a'), int(WXK_BACK), int(WXK_RETURN), int(WXK_HOME), 0})
        EXPECT_EQ(-1, EditorActionOfKey(key)) << key;
    // Every action code has its one command.
    for (int code = 0; code < kEditorActionCount; ++code) {
        ASSERT_NE(nullptr, FindActionCommand(code)) << code;
        EXPECT_EQ(code, FindActionCommand(code)->action);
    }
    EXPECT_EQ(nullptr, FindActionCommand(kEditorActionCount));
    EXPECT_EQ(nullptr, FindMenuCommand(kMenuCentreLayout)); // the menus' own
}

} // namespace
