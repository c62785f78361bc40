/*
 * Runs the document's undoable commands forwards and backwards and checks what they leave behind:
 * who owns a box, where it stands in its page, which areas are reported as changed and what undo
 * restores. Most tests submit commands to the document's wxCommandProcessor, which owns them from
 * then on and keeps them as history; a few call Do and Undo on a command directly to look at a
 * refusal. The commands point into the book held by the document, so history and book have to be
 * exchanged together, which Use does.
 */
#include "document/BackgroundCommand.h"
#include "document/BookCommandProcessor.h"
#include "document/BookDocument.h"
#include "document/CommonBGCommand.h"
#include "document/CompoundCommand.h"
#include "document/CreateCommand.h"
#include "document/DeleteCommand.h"
#include "document/MoveCommand.h"
#include "document/PropertiesCommand.h"
#include "document/ReorderCommand.h"
#include "document/ReorderPageCommand.h"
#include "document/RotateCommand.h"
#include "document/SelectionCommand.h"
#include "document/TransformCommand.h"
#include "document/TransformImageCommand.h"
#include "document/ZOrderCommand.h"
#include "model/BookPage.h"
#include "model/FacingPages.h"
#include "model/ImageElement.h"
#include "model/TextElement.h"
#include "render/RotatedImageProxy.h"

#include "tests/support/DocumentFixture.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// A text box that counts its deletions.
class CountedBox : public TextElement {
public:
    // The counter belongs to the test and must outlive the box, which may be destroyed by a page
    // or by a command.
    CountedBox(BookRoot* root, int* deletions) : TextElement(root, 100, 100, 400, 300),
                                                 deletions_(deletions)
    {
    }
    ~CountedBox() override { ++*deletions_; }

private:
    int* deletions_;
};

// A document with a book and its command processor, outside any manager.
class EditingCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A wxWidgets document template normally creates the processor and hands it to the
        // document. There is no template here, so the fixture does both and keeps a plain pointer
        // for the tests.
        processor_ = document_.OnCreateCommandProcessor();
        document_.SetCommandProcessor(processor_);
        Use(MakePhotoBook());
    }

    // Takes the book in place of the one held, with an empty history.
    void Use(RefPtr<Book> book)
    {
        // The history goes first: its commands point to pages and boxes of the old book and may
        // own boxes taken out of it.
        processor_->ClearCommands();
        document_.SetBook(book.release());
    }

    Book* GetBook() { return document_.GetBook(); }
    BookPage* Page(unsigned n) { return GetBook()->GetRoot()->GetPage(n); }

    Element* AddBox(BookPage* page)
    {
        // The page takes the box and appends it, that is, puts it in front. Later tests expect
        // position (0, 0) and size 200 x 100 back after an undo.
        return page->AddElement(std::make_unique<TextElement>(page->GetRoot(), 0, 0, 200, 100));
    }

    DocumentFixture fixture_;
    BookDocument document_;
    wxCommandProcessor* processor_ = nullptr;
};

TEST_F(EditingCommandsTest, CreatedBoxIsDeletedExactlyOnceWhateverTheHistoryDoes)
{
    // Clearing the history destroys the command, and the box with it only if the command owns it
    // at that moment. After an undo it does, so one deletion and an empty page follow; after a
    // redo the page owns the box, so nothing is deleted and one box stays.
    struct Case {
        const char* name;
        bool redo;
        int deletionsAfterClear;
        size_t boxesAfterClear;
    };
    const Case kCases[] = {
        {"create, undo, clear", false, 1, 0},
        {"create, undo, redo, clear", true, 0, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BookPage* page = Page(2);
        // Both cases use the same page, and the counts below start from an empty one.
        page->RemoveAllElements();
        int deletions = 0;
        ASSERT_TRUE(processor_->Submit(new CreateCommand(
            &document_, std::make_unique<CountedBox>(page->GetRoot(), &deletions), page)));
        EXPECT_EQ(page->GetElementCount(), 1u);
        ASSERT_TRUE(processor_->Undo());
        EXPECT_EQ(page->GetElementCount(), 0u);
        if (c.redo) {
            ASSERT_TRUE(processor_->Redo());
        }
        processor_->ClearCommands();
        EXPECT_EQ(deletions, c.deletionsAfterClear);
        EXPECT_EQ(page->GetElementCount(), c.boxesAfterClear);
        page->RemoveAllElements(); // hands a kept box over, which then goes
        // One deletion in both cases: zero would be a leaked box, two a box destroyed by both the
        // command and the page.
        EXPECT_EQ(deletions, 1);
    }
}

TEST_F(EditingCommandsTest, DeleteUndoRestoresTheStackingPosition)
{
    BookPage* page = Page(1);
    Element* back = AddBox(page);
    // A box with neighbours on both sides shows a wrong return to either end of the list.
    Element* middle = AddBox(page);
    Element* front = AddBox(page);
    ASSERT_TRUE(processor_->Submit(new DeleteCommand(&document_, middle)));
    EXPECT_EQ(page->IndexOfElement(middle), -1);
    // Outside the page the box lives on in the command, so the pointer stays valid for the checks
    // after the undo.
    EXPECT_EQ(middle->GetContainer(), nullptr);
    ASSERT_TRUE(processor_->Undo());
    EXPECT_EQ(page->IndexOfElement(back), 0);
    EXPECT_EQ(page->IndexOfElement(middle), 1); // not in front
    EXPECT_EQ(page->IndexOfElement(front), 2);
}

TEST_F(EditingCommandsTest, MoveIntoAnotherContainerAtAnUnchangedListPositionGoesToTheFront)
{
    BookPage* from = Page(1);
    BookPage* to = Page(2);
    Element* moving = AddBox(from);
    AddBox(from);
    AddBox(to);
    // An angle other than zero lets the undo prove that it restores the angle and does not merely
    // reset it.
    moving->SetAngle(10);
    // The last argument is the wanted list position, 0. The box also stood at 0 in its old page,
    // so the command sees no change of position and leaves the box where appending put it, at 1
    // behind the one box already there.
    ASSERT_TRUE(processor_->Submit(new MoveCommand(&document_, moving, to, wxPoint(7, 8),
                                                   wxSize(90, 80), 45, 0)));
    EXPECT_EQ(to->IndexOfElement(moving), 1); // appended: in front
    EXPECT_EQ(moving->GetPosition(), wxPoint(7, 8));
    EXPECT_EQ(moving->GetSize(), wxSize(90, 80));
    EXPECT_EQ(moving->GetAngle(), 45);
    ASSERT_TRUE(processor_->Undo());
    // The way back runs the same steps: equal list positions leave the box
    // appended, so it returns in front of the box it was behind.
    EXPECT_EQ(from->IndexOfElement(moving), 1);
    EXPECT_EQ(to->IndexOfElement(moving), -1);
    EXPECT_EQ(moving->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(moving->GetSize(), wxSize(200, 100));
    EXPECT_EQ(moving->GetAngle(), 10);
}

// A container that is not editable refuses boxes; the commands must keep
// them instead of letting the container delete them.
TEST_F(EditingCommandsTest, ContainersThatAreNotEditableKeepTheBoxWithTheCommand)
{
    BookPage* locked = Page(3);
    BookPage* open = Page(4);
    int deletions = 0;
    locked->SetEditable(false);
    // The command is built on the heap so that the test can destroy it at a chosen point and see
    // the box go with it, once.
    auto create = std::make_unique<CreateCommand>(
        &document_, std::make_unique<CountedBox>(locked->GetRoot(), &deletions), locked);
    EXPECT_FALSE(create->Do());
    EXPECT_EQ(deletions, 0);
    create.reset();
    EXPECT_EQ(deletions, 1);

    Element* box = AddBox(open);
    // The move has to leave the box in its old page when the new one refuses it; otherwise the box
    // would belong to no page.
    EXPECT_FALSE(MoveCommand(&document_, box, locked, wxPoint(1, 1), wxSize(5, 5), 0, -1).Do());
    EXPECT_EQ(open->IndexOfElement(box), 0);

    // The page is opened again because it would refuse the box that the next step needs.
    locked->SetEditable(true);
    Element* deleted = AddBox(locked);
    DeleteCommand remove(&document_, deleted);
    ASSERT_TRUE(remove.Do());
    // Locking the page between Do and Undo makes the undo fail halfway through the command's life.
    // The command must still count as done, so that the second undo, after unlocking, can put the
    // box back.
    locked->SetEditable(false);
    EXPECT_FALSE(remove.Undo());
    EXPECT_TRUE(remove.IsDone()); // still out of the book, still the command's
    locked->SetEditable(true);
    EXPECT_TRUE(remove.Undo());
    EXPECT_EQ(locked->IndexOfElement(deleted), 0);
}

// wxCommandProcessor shows these names beside Undo and Redo in the menu. The commands are only
// built and never run, so empty points and sizes will do, and the clones are destroyed together
// with their commands.
TEST_F(EditingCommandsTest, UndoNames)
{
    BookPage* page = Page(1);
    Element* box = AddBox(page);
    FacingPages* spread = GetBook()->GetRoot()->GetSpread(1);
    ElementSelection selection;
    struct Case {
        std::unique_ptr<Command> command;
        const wchar_t* name;
    };
    Case cases[] = {
        {std::make_unique<BackgroundCommand>(&document_, page, *wxRED),
         L"Hintergrundfarbe ändern"},
        {std::make_unique<CommonBGCommand>(&document_, spread, true), L"Hintergrund ausdehnen"},
        {std::make_unique<CreateCommand>(&document_, box->Clone(nullptr), page), L"Box anlegen"},
        {std::make_unique<DeleteCommand>(&document_, box), L"Box löschen"},
        {std::make_unique<MoveCommand>(&document_, box, page, wxPoint(), wxSize(), 0, 0),
         L"Box verschieben"},
        {std::make_unique<PropertiesCommand>(&document_, box, box->Clone(nullptr)),
         L"Eigenschaften ändern"},
        {std::make_unique<ReorderCommand>(&document_, 1, 2), L"Doppelseiten umsortieren"},
        {std::make_unique<ReorderPageCommand>(&document_, 1, 2), L"Seiten umsortieren"},
        {std::make_unique<RotateCommand>(&document_, box, 90), L"Drehen"},
        {std::make_unique<SelectionCommand>(&selection, false), L"Auswahl ändern"},
        {std::make_unique<TransformCommand>(&document_, box, wxPoint(), wxSize()),
         L"Box Verschieben/Größe ändern"},
        {std::make_unique<TransformImageCommand>(&document_, box, wxPoint(), wxSize()),
         L"Box Verschieben/Größe ändern"},
        {std::make_unique<ZOrderCommand>(&document_, box, 0), L"Reihenfolge ändern"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.command->GetName(), wxString(c.name));
}

// A change the command cannot place.
class UnplacedChange : public Command {
public:
    // Only Apply and Revert are overridden, so a question about the changed areas gets the base
    // class's answer. One such member must make the answer of a whole group false.
    UnplacedChange() : Command("unplaced") {}

protected:
    bool Apply() override { return true; }
    bool Revert() override { return true; }
};

// What the views are told after a command ran and after its undo: the areas
// whose drawing changed, also those a box left; false where the command
// cannot say.
TEST_F(EditingCommandsTest, CommandsNameTheAreasTheyChanged)
{
    BookRoot* root = GetBook()->GetRoot();
    BookPage* first = Page(1);
    BookPage* second = Page(2);
    Element* box = AddBox(first);
    Element* gone = AddBox(second);
    FacingPages* spread = root->GetSpread(3);
    ElementSelection selection;
    using Areas = std::set<const PrintableArea*>;
    // Both commands pass to the group, which is then submitted, undone and redone as one.
    auto compound = [&](std::unique_ptr<Command> a, std::unique_ptr<Command> b) {
        auto group = std::make_unique<CompoundCommand>("group");
        group->Add(std::move(a));
        group->Add(std::move(b));
        return group;
    };
    struct Case {
        const char* name;
        std::unique_ptr<Command> command;
        bool known;
        Areas areas; // after the command; the spreads of a reorder come below
    };
    // The order matters, as each case is left applied for the next. The box starts on the first
    // page and moves to the second, which is why turning it later reports only the second, and why
    // the group, which colours the first page and resizes the box, reports both.
    Case cases[] = {
        {"background", std::make_unique<BackgroundCommand>(&document_, second, *wxRED), true,
         {second}},
        {"spread background", std::make_unique<CommonBGCommand>(&document_, spread, true), true,
         {spread}},
        {"new box", std::make_unique<CreateCommand>(&document_, box->Clone(nullptr), second), true,
         {second}},
        {"deleted box", std::make_unique<DeleteCommand>(&document_, gone), true, {second}},
        {"box moved to another page",
         std::make_unique<MoveCommand>(&document_, box, second, wxPoint(5, 5), wxSize(50, 50), 0,
                                       -1),
         true,
         {first, second}},
        {"box turned", std::make_unique<RotateCommand>(&document_, box, 90), true, {second}},
        {"selection", std::make_unique<SelectionCommand>(&selection, false), true, {}},
        {"group", compound(std::make_unique<BackgroundCommand>(&document_, first, *wxBLUE),
                           std::make_unique<TransformCommand>(&document_, box, wxPoint(9, 9),
                                                              wxSize(60, 60))),
         true,
         {first, second}},
        {"group with a change of its own",
         compound(std::make_unique<BackgroundCommand>(&document_, first, *wxGREEN),
                  std::make_unique<UnplacedChange>()),
         false,
         {}},
        {"spreads reordered", std::make_unique<ReorderCommand>(&document_, 4, 2), true, {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Submit takes the raw pointer and owns it, so c.command is empty afterwards and the
        // command has to be fetched from the processor.
        ASSERT_TRUE(processor_->Submit(c.command.release()));
        // The processor deals in wxCommand, which knows nothing of areas, hence the cast. The
        // pointer stays valid after the undo, because an undone command is kept for a redo.
        const auto* done = dynamic_cast<const Command*>(processor_->GetCurrentCommand());
        ASSERT_NE(done, nullptr);
        if (dynamic_cast<const ReorderCommand*>(done)) {
            // Moving spread 4 to place 2 pushes 2 and 3 back by one, so the three places 2 to 4
            // hold a different spread. The same three spreads are affected in both directions, so
            // they can be collected after the move.
            for (unsigned i = 2; i <= 4; ++i)
                c.areas.insert(root->GetSpread(i));
        }
        // The same areas are expected both ways: a box moved between pages changes the page it
        // leaves and the one it enters, whether done or undone.
        for (bool undone : {false, true}) {
            if (undone) {
                ASSERT_TRUE(processor_->Undo());
            }
            std::vector<const PrintableArea*> areas;
            EXPECT_EQ(done->GetChangedAreas(areas), c.known) << (undone ? "undone" : "done");
            if (c.known) {
                // As sets, the areas compare without regard to order or repetition. When the
                // command cannot say, the list is not looked at.
                EXPECT_EQ(Areas(areas.begin(), areas.end()), c.areas)
                    << (undone ? "undone" : "done");
            }
        }
        // The next case relies on this one's effect, such as the box being on the second page.
        ASSERT_TRUE(processor_->Redo());
    }
}

// Every pair of indices, the last and one beyond included: a move the root
// accepts is undone to the original order, one it refuses changes nothing.
// `itemAt(i)` answers the spread or page now at i.
template <typename ItemAt, typename Make>
void CheckEveryReorder(wxCommandProcessor* processor, unsigned count, ItemAt itemAt, Make make)
{
    // The order is a list of addresses, so it shows which object stands at each index, not what
    // the object contains.
    const auto order = [&] {
        std::vector<const BookNode*> items;
        for (unsigned i = 0; i < count; ++i)
            items.push_back(itemAt(i));
        return items;
    };
    const std::vector<const BookNode*> original = order();
    int accepted = 0;
    // Both loops include count itself, one beyond the last index: five spreads give 6 x 6 = 36
    // pairs.
    for (unsigned from = 0; from <= count; ++from) {
        for (unsigned to = 0; to <= count; ++to) {
            SCOPED_TRACE(testing::Message() << "from " << from << " to " << to);
            // A refused command does not enter the history, so only an accepted one may be undone.
            // In both cases the original order must be there before the next pair is tried.
            if (processor->Submit(make(from, to))) {
                ++accepted;
                ASSERT_TRUE(processor->Undo());
            }
            ASSERT_EQ(order(), original);
        }
    }
    // Without this the check would also pass if every move were refused.
    EXPECT_GT(accepted, 0);
}

TEST_F(EditingCommandsTest, ReorderedSpreadsReturnToTheirOrderFromEveryIndex)
{
    for (const wxString cover : {"Layflat", "Hardcover"}) {
        SCOPED_TRACE(cover);
        // The page count that makes five spreads of this binding.
        RefPtr<Book> book;
        // Tries 2, 4, 6 and so on up to 20 pages until the binding yields five spreads. The test
        // for a null book covers the first round, when none has been made yet.
        for (unsigned pages = 2; pages <= 20 && !(book && book->GetRoot()->GetSpreadCount() == 5);
             pages += 2)
            book = MakeBook("A4 hoch", cover, pages);
        ASSERT_EQ(book->GetRoot()->GetSpreadCount(), 5u);
        Use(book);
        BookRoot* root = GetBook()->GetRoot();
        // The root is fetched after Use, since it belongs to the new book, and it stays the same
        // throughout because only the order of its spreads changes.
        CheckEveryReorder(
            processor_, 5, [root](unsigned i) { return root->GetSpread(i); },
            [this](unsigned from, unsigned to) {
                return new ReorderCommand(&document_, from, to);
            });
    }
}

TEST_F(EditingCommandsTest, ReorderedCalendarPagesReturnToTheirOrderFromEveryIndex)
{
    Use(MakeBook("Wandkalender A3", "Deckblatt", 12));
    BookRoot* root = GetBook()->GetRoot();
    // The limit comes from the book itself, as its page count need not equal the 12 asked for; a
    // wrong limit would miss the last index.
    const unsigned count = root->GetPageCount();
    ASSERT_GE(count, 12u);
    CheckEveryReorder(
        processor_, count, [root](unsigned i) { return root->GetPage(i); },
        [this](unsigned from, unsigned to) {
            return new ReorderPageCommand(&document_, from, to);
        });
}

TEST_F(EditingCommandsTest, ImageResizeTouchesTheCropOnlyWhenACropWidthWasRecorded)
{
    // Crop widths of 0 and 0 mean that none was recorded, so the image keeps its 123 through undo
    // and redo. With 50 and 80 recorded, undo sets 50 and redo sets 80.
    struct Case {
        int oldCrop;
        int newCrop;
        int afterDo;
        int afterUndo;
    };
    const Case kCases[] = {
        {0, 0, 123, 123},  // a plain resize: the crop stays as it is
        {50, 80, 80, 50},
    };
    BookPage* page = Page(1);
    auto* image = static_cast<ImageElement*>(
        page->AddElement(std::make_unique<ImageElement>(page->GetRoot(), 0, 0, 300, 200)));
    for (const Case& c : kCases) {
        // 123 is neither of the recorded widths, so an untouched crop can be told from one that
        // was set.
        image->GetReference().SetCropWidth(123);
        // This constructor takes the old and the new geometry, for a change that has already been
        // made. Submitting it therefore only files it in the history, and the first undo sets the
        // old values given here, whatever size the image has at that moment.
        ASSERT_TRUE(processor_->Submit(new TransformImageCommand(
            &document_, image, wxPoint(0, 0), wxSize(300, 200), wxPoint(0, 0), wxSize(400, 300),
            c.oldCrop, c.newCrop)));
        EXPECT_EQ(image->GetReference().GetCropWidth(), 123); // built done: nothing applied
        ASSERT_TRUE(processor_->Undo());
        EXPECT_EQ(image->GetReference().GetCropWidth(), c.afterUndo);
        EXPECT_EQ(image->GetSize(), wxSize(300, 200));
        ASSERT_TRUE(processor_->Redo());
        EXPECT_EQ(image->GetReference().GetCropWidth(), c.afterDo);
        EXPECT_EQ(image->GetSize(), wxSize(400, 300));
    }
}

TEST_F(EditingCommandsTest, SelectionCommandsFillOrEmptyTheSelection)
{
    BookPage* page = Page(1);
    Element* a = AddBox(page);
    Element* b = AddBox(page);
    // The selection starts with a box that the first command does not know of.
    ElementSelection selection{b};

    SelectionCommand none(&selection, false); // no boxes
    ASSERT_TRUE(none.Do());
    EXPECT_TRUE(selection.empty());
    // Undo does not bring b back: a selecting command replaces the selection when done and empties
    // it when undone, without remembering what was selected before.
    ASSERT_TRUE(none.Undo());
    EXPECT_TRUE(selection.empty());

    SelectionCommand select(&selection, false);
    select.AddElement(a);
    select.AddElement(b);
    ASSERT_TRUE(select.Do());
    EXPECT_EQ(selection, (ElementSelection{a, b}));
    ASSERT_TRUE(select.Undo());
    EXPECT_TRUE(selection.empty());

    selection = {a, b};
    // With true the directions are swapped: Do empties the selection, and Undo fills it with the
    // boxes added to the command.
    SelectionCommand deselect(&selection, true);
    deselect.AddElement(a);
    deselect.AddElement(b);
    ASSERT_TRUE(deselect.Do());
    EXPECT_TRUE(selection.empty());
    ASSERT_TRUE(deselect.Undo());
    EXPECT_EQ(selection, (ElementSelection{a, b}));
}

TEST_F(EditingCommandsTest, BoxChangesAreUndone)
{
    BookPage* page = Page(1);
    Element* back = AddBox(page);
    auto* text = static_cast<TextElement*>(AddBox(page));
    text->SetAngle(30);

    // The angle is absolute and brought into one turn: 400 - 360 = 40, whatever the 30 before.
    // Added to it, the result would have been 70.
    ASSERT_TRUE(processor_->Submit(new RotateCommand(&document_, text, 400)));
    EXPECT_EQ(text->GetAngle(), 40);
    ASSERT_TRUE(processor_->Submit(new ZOrderCommand(&document_, text, 0)));
    EXPECT_EQ(page->IndexOfElement(text), 0);
    // The clone is taken after the rotation, so it carries the angle of 40 and the properties
    // command changes only what is set on it here.
    std::unique_ptr<Element> changed = text->Clone(nullptr);
    changed->SetBorderWidth(12);
    changed->SetPosition(wxPoint(300, 400));
    ASSERT_TRUE(processor_->Submit(new PropertiesCommand(&document_, text, std::move(changed))));
    EXPECT_EQ(text->GetBorderWidth(), 12);
    EXPECT_EQ(text->GetPosition(), wxPoint(300, 400));

    // The undos run backwards: properties, stacking, rotation. Afterwards border and position are
    // those from AddBox, the other box is at the back again and the angle is 30.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(processor_->Undo());
    EXPECT_EQ(text->GetBorderWidth(), 0);
    EXPECT_EQ(text->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(page->IndexOfElement(back), 0);
    EXPECT_EQ(text->GetAngle(), 30);
}

// A new background colour removes the page's picture; undoing it must bring
// the picture back, not only the colour.
TEST_F(EditingCommandsTest, BackgroundColourUndoBringsThePictureBack)
{
    ScopedTempDir dir;
    const wxString picture = wxString::FromUTF8(dir.Write("papier.png", fixtures::MakePng(8, 8)));
    BookPage* page = Page(1);
    auto background = MakeRef<RotatedImageProxy>(GetBook()->CreateImageProxy(picture, picture));
    // The page is handed the plain pointer, while background keeps a reference of its own until
    // the test ends.
    ASSERT_TRUE(page->SetBackgroundImage(background.get()));
    const wxColour before = page->GetBackgroundColour();

    ASSERT_TRUE(processor_->Submit(new BackgroundCommand(&document_, page, *wxBLUE)));
    EXPECT_EQ(page->GetBackgroundColour(), *wxBLUE);
    // The background element itself stays on the page; it merely has no picture any more, so it
    // can be asked again after the undo.
    EXPECT_TRUE(page->GetBackgroundElement()->IsEmpty());
    ASSERT_TRUE(processor_->Undo());
    EXPECT_EQ(page->GetBackgroundColour(), before);
    ASSERT_FALSE(page->GetBackgroundElement()->IsEmpty());
    // Comparing the file name shows that the same picture came back, not just any picture.
    EXPECT_EQ(page->GetBackgroundElement()->GetReference().GetSource()->GetFileName(), picture);

    FacingPages* spread = page->GetSpread();
    ASSERT_NE(spread, nullptr);
    const bool spans = spread->GetSpreadBackground();
    // The opposite of the present setting is submitted, so the command changes something whichever
    // way the book starts.
    ASSERT_TRUE(processor_->Submit(new CommonBGCommand(&document_, spread, !spans)));
    EXPECT_EQ(spread->GetSpreadBackground(), !spans);
    ASSERT_TRUE(processor_->Undo());
    EXPECT_EQ(spread->GetSpreadBackground(), spans);
}

} // namespace
