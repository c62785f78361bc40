/*
 * Runs the editor's box operations on a document with a small photo book and checks what they
 * leave on the pages, in the selection and in the command history. The fixture ties document,
 * command processor and editor together, and its Reset puts the known boxes on a page whose
 * coordinates the expected numbers are worked out from. Tests select boxes, call the editor, and
 * then undo or redo through the processor. Whole states are compared as the text the book would be
 * saved as. The clamping of a box to its page is tested alone, without a document.
 */
#include "editor/document/BookDocument.h"
#include "editor/document/BookEditor.h"
#include "foundation/XMLWriter.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/SimpleBookPackager.h"
#include "model/TextElement.h"
#include "resources/PageLayout.h"

#include "tests/editor/DocumentFixture.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/sstream.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// The book as its file would hold it, for comparing states byte for byte.
std::string SavedBook(Book& book)
{
    wxString text;
    {
        // The inner block destroys writer and stream before the text is read, so output they might
        // hold back until then is included.
        wxStringOutputStream stream(&text);
        XMLWriter writer(stream);
        SimpleBookPackager packager(false, "Vellora", "4.2.0.0");
        EXPECT_TRUE(book.Save(writer, packager));
    }
    return text.ToStdString(wxConvUTF8);
}

// A document with the photo book, its processor and an editor; page 1
// holds a text box, an image box and a clip-art box.
class BookEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The document is not opened through a template here, so its processor is made and set by
        // hand. Reset clears the processor's history and therefore comes last.
        processor_ = document_.OnCreateCommandProcessor();
        document_.SetCommandProcessor(processor_);
        Reset();
    }

    // A fresh book with the three boxes, an empty selection and history.
    void Reset()
    {
        // Selection and history go before the book does, because the selection holds plain
        // pointers to boxes of the old book.
        editor_.GetSelection().clear();
        processor_->ClearCommands();
        document_.SetBook(MakePhotoBook().release());
        BookPage* page = Page(1);
        BookRoot* root = page->GetRoot();
        // The order of adding is the order in the page's element list: these boxes take indexes 0
        // to 2, and a copy made on this page follows from index 3.
        text_ = page->AddElement(std::make_unique<TextElement>(root, 300, 200, 400, 100));
        image_ = page->AddElement(std::make_unique<ImageElement>(root, 100, 500, 300, 200));
        clipArt_ = page->AddElement(std::make_unique<GraphicsElement>(root, 800, 900, 120, 120));
    }

    // `n` is an index from 0, so Page(1) is the second page. The page is looked up at each call,
    // and a pointer kept from before a Reset belongs to the old book.
    BookPage* Page(unsigned n) { return document_.GetBook()->GetRoot()->GetPage(n); }
    // Counts the commands kept in the history. Undo leaves its command there for a redo, so the
    // number does not fall after an undo.
    size_t UndoSteps() const { return processor_->GetCommands().GetCount(); }
    void Select(std::vector<Element*> boxes) { editor_.GetSelection() = std::move(boxes); }

    DocumentFixture fixture_;
    BookDocument document_;
    wxCommandProcessor* processor_ = nullptr;
    // Takes the address of document_ and so must be declared after it: members are built from the
    // top down and destroyed in reverse.
    BookEditor editor_{&document_};
    Element* text_ = nullptr;
    Element* image_ = nullptr;
    Element* clipArt_ = nullptr;
};

TEST(ClampBoxToPageTest, KeepsTheCentreOnThePage)
{
    const wxSize page(1000, 800);
    struct Case {
        const char* name;
        wxPoint position;
        wxSize box;
        wxPoint clamped;
    };
    // The centre may lie from 0 to the page size, both edges included. With x = -130 and width 200
    // it is at -30, is moved to 0, and x becomes -100. With x = 912 it is at 1012, is moved to
    // 1000, and x becomes 900. A box larger than the page stays put as long as its centre is
    // inside.
    const Case cases[] = {
        {"inside", {100, 100}, {200, 100}, {100, 100}},
        {"centre 30 left of the page", {-130, 10}, {200, 100}, {-100, 10}},
        {"centre 12 beyond the width", {912, 10}, {200, 100}, {900, 10}},
        {"centre above and below", {0, -80}, {100, 100}, {0, -50}},
        {"centre below the page", {0, 790}, {100, 100}, {0, 750}},
        {"larger than the page sticks out", {-100, -50}, {1200, 900}, {-100, -50}},
        {"centre on the edges", {-50, 750}, {100, 100}, {-50, 750}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClampBoxToPage(c.position, c.box.x, c.box.y, page), c.clamped);
    }
}

// Every operation is one undo step, and undo and redo give back the saved
// book byte for byte.
TEST_F(BookEditorTest, EveryOperationIsOneExactUndoStep)
{
    const wxSize pageSize = Page(1)->GetSize();
    struct Case {
        const char* name;
        std::function<void()> prepare; // may change the book; not compared
        std::function<bool()> operation;
    };
    auto nothing = [] {};
    // The table is built before the first Reset of the loop, so the lambdas read text_ and the
    // pages only when they run. Pointers stored here would be those of a book already replaced.
    const std::vector<Case> cases = {
        // Two boxes of one container: undo must give back their stacking order.
        {"delete", [&] { Select({text_, image_}); }, [&] { return editor_.DeleteSelection(); }},
        {"paste",
         [&] {
             Select({text_, clipArt_});
             editor_.CopySelection();
         },
         [&] { return editor_.Paste(Page(2), wxPoint(-1, -1), pageSize); }},
        {"paste layout",
         [&] {
             editor_.CopyPageLayout({text_, image_, clipArt_}, wxPoint(0, 0));
             // Gives the target page a box of its own. It is added before the first state is
             // saved, so undo has to leave it in place.
             Page(3)->AddElement(std::make_unique<TextElement>(Page(3)->GetRoot(), 5, 5, 50, 50));
         },
         [&] {
             std::vector<Element*> onPage;
             for (const auto& box : Page(3)->GetElements())
                 onPage.push_back(box.get());
             return editor_.PastePageLayout(Page(3), wxPoint(0, 0), onPage);
         }},
        {"duplicate", [&] { Select({image_, text_}); },
         [&] { return editor_.DuplicateSelection(pageSize, 20 / 25.4, 20 / 25.4); }},
        {"new text box", nothing,
         [&] { return editor_.NewTextBox(Page(1), {10, 10}, {300, 100}, 0, pageSize) != nullptr; }},
        {"new image box", nothing,
         [&] { return editor_.NewImageBox(Page(1), {10, 10}, {300, 100}, 0, pageSize) != nullptr; }},
        {"new clip-art box", nothing,
         [&] {
             return editor_.NewGraphicBox(Page(1), nullptr, {10, 10}, {300, 100}, 90, pageSize)
                    != nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.prepare();
        const std::string before = SavedBook(*document_.GetBook());
        ASSERT_TRUE(c.operation());
        // This also shows that the preparation made no command: a copy that entered the history
        // would make it 2.
        EXPECT_EQ(UndoSteps(), 1u);
        const std::string after = SavedBook(*document_.GetBook());
        // Without a change the comparisons after undo and redo would pass for an operation that
        // did nothing.
        EXPECT_NE(after, before);
        ASSERT_TRUE(processor_->Undo());
        EXPECT_EQ(SavedBook(*document_.GetBook()), before);
        ASSERT_TRUE(processor_->Redo());
        EXPECT_EQ(SavedBook(*document_.GetBook()), after);
    }
}

TEST_F(BookEditorTest, PasteKeepsOrMovesTheCopiedGroup)
{
    BookPage* target = Page(2);
    const wxSize pageSize = target->GetSize();
    // Drawn at scale 1 from (100, 50): device = document + (100, 50).
    target->Place(wxRect(100, 50, pageSize.x, pageSize.y));
    ASSERT_DOUBLE_EQ(target->GetScale(), 1.0);
    Select({text_, image_});
    ASSERT_TRUE(editor_.CopySelection());

    // The position (-1, -1) stands for no pointer position: the boxes keep the coordinates they
    // were copied with.
    ASSERT_TRUE(editor_.Paste(target, wxPoint(-1, -1), pageSize));
    ASSERT_EQ(target->GetElements().size(), 2u);
    EXPECT_EQ(target->GetElements()[0]->GetRect(), text_->GetRect());
    EXPECT_EQ(target->GetElements()[1]->GetRect(), image_->GetRect());
    EXPECT_EQ(editor_.GetSelection(),
              (ElementSelection{target->GetElements()[0].get(), target->GetElements()[1].get()}));

    // The group's top-left corner (100, 200) comes under (400, 300).
    ASSERT_TRUE(editor_.Paste(target, wxPoint(500, 350), pageSize));
    ASSERT_EQ(target->GetElements().size(), 4u);
    // (500, 350) on the device is (400, 300) on the page, so the group moves by (300, 100): the
    // text box from (300, 200) to (600, 300), the image box from (100, 500) to (400, 600).
    EXPECT_EQ(target->GetElements()[2]->GetPosition(), wxPoint(600, 300));
    EXPECT_EQ(target->GetElements()[3]->GetPosition(), wxPoint(400, 600));
    // Pasting does not use up the copy list, so the same copy can be pasted again.
    EXPECT_EQ(document_.GetCopyList().size(), 2u);

    // The two sets are independent boxes.
    target->GetElements()[0]->SetPosition(wxPoint(1, 1));
    EXPECT_EQ(target->GetElements()[2]->GetPosition(), wxPoint(600, 300));
    EXPECT_EQ(text_->GetPosition(), wxPoint(300, 200));
}

TEST_F(BookEditorTest, DeleteUndoRestoresBoxesAndSelection)
{
    // The selection order differs from the page order on purpose, so that a selection rebuilt from
    // the page would not match below.
    Select({clipArt_, text_, image_});
    ASSERT_TRUE(editor_.DeleteSelection());
    EXPECT_TRUE(Page(1)->GetElements().empty());
    EXPECT_TRUE(editor_.GetSelection().empty());
    ASSERT_TRUE(processor_->Undo());
    EXPECT_EQ(Page(1)->GetElements().size(), 3u);
    // The comparison is by pointer: undo must bring back the same box objects, in the order they
    // were selected, and not copies of them.
    EXPECT_EQ(editor_.GetSelection(), (ElementSelection{clipArt_, text_, image_}));
}

// The group lands 20 mm right of and below the first selected box, also on
// a page that was never drawn (its scale is 0: no device pixels to go
// through).
TEST_F(BookEditorTest, DuplicateMovesTheGroupFromItsFirstEntry)
{
    const wxSize pageSize = Page(1)->GetSize();
    const int dpi = static_cast<int>(document_.GetBook()->GetRoot()->GetPageLayout()->GetDpi());
    // 20 / 25.4 is 20 mm in inches; at 300 dpi, for example, this gives 236 pixels.
    const int step = static_cast<int>(std::lround(20 / 25.4 * dpi));
    struct Case {
        const char* name;
        bool placed;
    };
    for (const Case& c : {Case{"never drawn", false}, Case{"drawn at 0.37", true}}) {
        SCOPED_TRACE(c.name);
        Reset();
        if (c.placed)
            Page(1)->Place(wxRect(13, 7, pageSize.x * 37 / 100, pageSize.y * 37 / 100));
        // text_ at (300, 200) is first; the group's corner is (100, 200).
        Select({text_, image_});
        ASSERT_TRUE(editor_.DuplicateSelection(pageSize, 20 / 25.4, 20 / 25.4));
        const auto& boxes = Page(1)->GetElements();
        ASSERT_EQ(boxes.size(), 5u);
        // The group's corner goes to the text box's old position plus the step. The text box stood
        // 200 right of the corner and the image box 300 below it, and both keep that distance.
        EXPECT_EQ(boxes[3]->GetPosition(), wxPoint(300 + step + 200, 200 + step));
        EXPECT_EQ(boxes[4]->GetPosition(), wxPoint(300 + step, 500 + step));
    }
}

TEST_F(BookEditorTest, PageLayoutPasteNeedsAPageLayoutCopy)
{
    // Each test gets a new document, so nothing has been copied yet. Reset itself does not empty
    // the copy list.
    EXPECT_FALSE(editor_.CanPaste());
    EXPECT_FALSE(editor_.CanPastePageLayout());
    Select({text_});
    ASSERT_TRUE(editor_.CopySelection());
    EXPECT_TRUE(editor_.CanPaste());
    EXPECT_FALSE(editor_.CanPastePageLayout());
    ASSERT_TRUE(editor_.CopyPageLayout({text_, image_, clipArt_}, wxPoint(0, 0)));
    EXPECT_TRUE(editor_.CanPastePageLayout());
}

TEST_F(BookEditorTest, NothingToWorkOnMakesNoCommand)
{
    const wxSize pageSize = Page(1)->GetSize();
    // SetUp leaves the selection empty and nothing has been copied. Each call must return false
    // and enter no command, or the user would get an undo step without effect.
    EXPECT_FALSE(editor_.DeleteSelection());
    EXPECT_FALSE(editor_.DuplicateSelection(pageSize, 1, 1));
    EXPECT_FALSE(editor_.Paste(Page(1), wxPoint(10, 10), pageSize));
    EXPECT_FALSE(editor_.PastePageLayout(Page(1), wxPoint(0, 0), {}));
    EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(BookEditorTest, NewBoxesAreKeptOnThePageAndSelected)
{
    const wxSize pageSize = Page(1)->GetSize();
    // Another box is selected first, to show that the new box replaces the selection and does not
    // join it.
    Select({image_});
    TextElement* upsideDown =
        editor_.NewTextBox(Page(1), {-250, 10}, {300, 100}, 180, pageSize);
    ASSERT_NE(upsideDown, nullptr);
    EXPECT_EQ(upsideDown->GetAngle(), 180);
    // The centre at -250 + 150 = -100 is moved to 0, which puts x at -150. The half turn does not
    // change the stored position.
    EXPECT_EQ(upsideDown->GetPosition(), wxPoint(-150, 10));
    EXPECT_EQ(upsideDown->GetContainer(), Page(1));
    EXPECT_EQ(editor_.GetSelection(), (ElementSelection{upsideDown}));

    Page(2)->SetEditable(false);
    EXPECT_EQ(editor_.NewImageBox(Page(2), {0, 0}, {10, 10}, 0, pageSize), nullptr);
    // The selection is dropped even though the page refused the box, so a caller cannot count on
    // the old one after a null result.
    EXPECT_TRUE(editor_.GetSelection().empty());
    EXPECT_TRUE(Page(2)->GetElements().empty());
}

TEST_F(BookEditorTest, BoundsOfFramesAndCentres)
{
    Select({text_, clipArt_});
    // The frames reach from (300, 200) to (920, 1020), the far corner of the clip-art box.
    EXPECT_EQ(editor_.GetSelectionBounds(), wxRect(300, 200, 620, 820));
    // The centres are (500, 250) and (860, 960); width and height are their plain differences.
    EXPECT_EQ(editor_.GetCentreBounds(), wxRect(500, 250, 360, 710));
}

} // namespace
