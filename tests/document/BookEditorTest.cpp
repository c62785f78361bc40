#include "document/BookDocument.h"
#include "document/BookEditor.h"
#include "document/EditorActions.h"
#include "foundation/XMLWriter.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/FacingPages.h"
#include "model/Spine.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/SimpleBookPackager.h"
#include "model/TextElement.h"
#include "render/RotatedImageProxy.h"
#include "render/TextBlock.h"
#include "resources/Frame.h"
#include "resources/FrameSet.h"
#include "resources/PageLayout.h"

#include "tests/support/DocumentFixture.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedTempDir.h"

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
        wxStringOutputStream stream(&text);
        XMLWriter writer(stream);
        SimpleBookPackager packager(false, "Vellora", "4.2.0.0");
        EXPECT_TRUE(book.Save(writer, packager));
    }
    return text.ToStdString(wxConvUTF8);
}

// A document with the photo book, its processor and an editor. Page 1
// holds a text box, an image box and a clip-art box; the book's spine has
// its text; the picture of spread 2 spans both its pages and the spine, and
// a page of spread 4 has a background photo of its own.
class BookEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        processor_ = document_.OnCreateCommandProcessor();
        document_.SetCommandProcessor(processor_);
        Reset();
    }

    // A fresh book with the three boxes, an empty selection and history.
    void Reset()
    {
        editor_.GetSelection().clear();
        processor_->ClearCommands();
        document_.SetBook(MakePhotoBook().release());
        BookPage* page = Page(1);
        BookRoot* root = page->GetRoot();
        text_ = page->AddElement(std::make_unique<TextElement>(root, 300, 200, 400, 100));
        image_ = page->AddElement(std::make_unique<ImageElement>(root, 100, 500, 300, 200));
        clipArt_ = page->AddElement(std::make_unique<GraphicsElement>(root, 800, 900, 120, 120));

        const wxString file = wxString::FromUTF8(dir_.Write("wiese.png", fixtures::MakePng(60, 40)));
        picture_ = MakeRef<RotatedImageProxy>(document_.GetBook()->CreateImageProxy(file, file));
        root_ = document_.GetBook()->GetRoot();
        ASSERT_NE(root_->GetSpine(), nullptr);
        ASSERT_FALSE(root_->GetSpine()->GetElements().empty());
        spanning_ = root_->GetSpread(2);
        ASSERT_TRUE(spanning_->GetLeftPage() && spanning_->GetRightPage());
        ASSERT_TRUE(spanning_->GetLeftPage()->SetBackgroundImage(picture_.get()));
        ASSERT_TRUE(spanning_->GetRightPage()->SetBackgroundImage(picture_.get()));
        ASSERT_TRUE(root_->GetSpine()->SetBackgroundImage(picture_.get()));
        spanning_->SetSpreadBackground(true);
        photoPage_ = root_->GetSpread(4)->GetRightPage();
        ASSERT_TRUE(photoPage_->SetBackgroundImage(picture_.get()));
    }

    static bool HasPicture(ElementContainer* page) { return !page->GetBackgroundElement()->IsEmpty(); }

    BookPage* Page(unsigned n) { return document_.GetBook()->GetRoot()->GetPage(n); }
    size_t UndoSteps() const { return processor_->GetCommands().GetCount(); }
    void Select(std::vector<Element*> boxes) { editor_.GetSelection() = std::move(boxes); }
    std::string Saved() { return SavedBook(*document_.GetBook()); }

    // The operation just run is one undo step that changed the book from
    // `before`, and undo and redo give back both states byte for byte.
    void ExpectOneExactStep(const std::string& before)
    {
        EXPECT_EQ(UndoSteps(), 1u);
        const std::string after = Saved();
        EXPECT_NE(after, before);
        ASSERT_TRUE(processor_->Undo());
        EXPECT_EQ(Saved(), before);
        ASSERT_TRUE(processor_->Redo());
        EXPECT_EQ(Saved(), after);
    }

    // The page's boxes, borrowed, in stacking order.
    static std::vector<Element*> BoxesOf(ElementContainer* page)
    {
        std::vector<Element*> boxes;
        for (const auto& box : page->GetElements())
            boxes.push_back(box.get());
        return boxes;
    }

    DocumentFixture fixture_;
    BookDocument document_;
    wxCommandProcessor* processor_ = nullptr;
    BookEditor editor_{&document_};
    Element* text_ = nullptr;
    Element* image_ = nullptr;
    Element* clipArt_ = nullptr;
    ScopedTempDir dir_;
    RefPtr<RotatedImageProxy> picture_;
    BookRoot* root_ = nullptr;
    FacingPages* spanning_ = nullptr;
    ElementContainer* photoPage_ = nullptr;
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
             Page(3)->AddElement(std::make_unique<TextElement>(Page(3)->GetRoot(), 5, 5, 50, 50));
         },
         [&] { return editor_.PastePageLayout(Page(3), wxPoint(0, 0), BoxesOf(Page(3))); }},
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
        const std::string before = Saved();
        ASSERT_TRUE(c.operation());
        ExpectOneExactStep(before);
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

    ASSERT_TRUE(editor_.Paste(target, wxPoint(-1, -1), pageSize));
    ASSERT_EQ(target->GetElements().size(), 2u);
    EXPECT_EQ(target->GetElements()[0]->GetRect(), text_->GetRect());
    EXPECT_EQ(target->GetElements()[1]->GetRect(), image_->GetRect());
    EXPECT_EQ(editor_.GetSelection(),
              (ElementSelection{target->GetElements()[0].get(), target->GetElements()[1].get()}));

    // The group's top-left corner (100, 200) comes under (400, 300).
    ASSERT_TRUE(editor_.Paste(target, wxPoint(500, 350), pageSize));
    ASSERT_EQ(target->GetElements().size(), 4u);
    EXPECT_EQ(target->GetElements()[2]->GetPosition(), wxPoint(600, 300));
    EXPECT_EQ(target->GetElements()[3]->GetPosition(), wxPoint(400, 600));
    EXPECT_EQ(document_.GetCopyList().size(), 2u);

    // The two sets are independent boxes.
    target->GetElements()[0]->SetPosition(wxPoint(1, 1));
    EXPECT_EQ(target->GetElements()[2]->GetPosition(), wxPoint(600, 300));
    EXPECT_EQ(text_->GetPosition(), wxPoint(300, 200));
}

TEST_F(BookEditorTest, DeleteUndoRestoresBoxesAndSelection)
{
    Select({clipArt_, text_, image_});
    ASSERT_TRUE(editor_.DeleteSelection());
    EXPECT_TRUE(Page(1)->GetElements().empty());
    EXPECT_TRUE(editor_.GetSelection().empty());
    ASSERT_TRUE(processor_->Undo());
    EXPECT_EQ(Page(1)->GetElements().size(), 3u);
    EXPECT_EQ(editor_.GetSelection(), (ElementSelection{clipArt_, text_, image_}));
}

// The group lands 20 mm right of and below the first selected box, also on
// a page that was never drawn (its scale is 0: no device pixels to go
// through).
TEST_F(BookEditorTest, DuplicateMovesTheGroupFromItsFirstEntry)
{
    const wxSize pageSize = Page(1)->GetSize();
    const int dpi = static_cast<int>(document_.GetBook()->GetRoot()->GetPageLayout()->GetDpi());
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
        EXPECT_EQ(boxes[3]->GetPosition(), wxPoint(300 + step + 200, 200 + step));
        EXPECT_EQ(boxes[4]->GetPosition(), wxPoint(300 + step, 500 + step));
    }
}

TEST_F(BookEditorTest, PageLayoutPasteNeedsAPageLayoutCopy)
{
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
    EXPECT_FALSE(editor_.DeleteSelection());
    EXPECT_FALSE(editor_.DuplicateSelection(pageSize, 1, 1));
    EXPECT_FALSE(editor_.Paste(Page(1), wxPoint(10, 10), pageSize));
    EXPECT_FALSE(editor_.PastePageLayout(Page(1), wxPoint(0, 0), {}));
    EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(BookEditorTest, NewBoxesAreKeptOnThePageAndSelected)
{
    const wxSize pageSize = Page(1)->GetSize();
    Select({image_});
    TextElement* upsideDown =
        editor_.NewTextBox(Page(1), {-250, 10}, {300, 100}, 180, pageSize);
    ASSERT_NE(upsideDown, nullptr);
    EXPECT_EQ(upsideDown->GetAngle(), 180);
    EXPECT_EQ(upsideDown->GetPosition(), wxPoint(-150, 10));
    EXPECT_EQ(upsideDown->GetContainer(), Page(1));
    EXPECT_EQ(editor_.GetSelection(), (ElementSelection{upsideDown}));

    Page(2)->SetEditable(false);
    EXPECT_EQ(editor_.NewImageBox(Page(2), {0, 0}, {10, 10}, 0, pageSize), nullptr);
    EXPECT_TRUE(editor_.GetSelection().empty());
    EXPECT_TRUE(Page(2)->GetElements().empty());
}

TEST_F(BookEditorTest, BoundsOfFramesAndCentres)
{
    Select({text_, clipArt_});
    EXPECT_EQ(editor_.GetSelectionBounds(), wxRect(300, 200, 620, 820));
    EXPECT_EQ(editor_.GetCentreBounds(), wxRect(500, 250, 360, 710));
}


TEST_F(BookEditorTest, AlignmentsMoveOneCoordinateInsideTheUnion)
{
    struct Case {
        const char* name;
        bool (BookEditor::*align)();
        wxRect a, b;               // the two selected frames
        wxPoint movedA, movedB;    // their positions after
    };
    const Case cases[] = {
        {"right", &BookEditor::AlignRight, {300, 10, 100, 50}, {460, 90, 40, 50}, {400, 10}, {460, 90}},
        {"left", &BookEditor::AlignLeft, {300, 10, 100, 50}, {460, 90, 40, 50}, {300, 10}, {300, 90}},
        {"top", &BookEditor::AlignTop, {300, 10, 100, 50}, {460, 90, 40, 50}, {300, 10}, {460, 10}},
        {"bottom", &BookEditor::AlignBottom, {300, 10, 100, 50}, {460, 90, 40, 30}, {300, 70}, {460, 90}},
        // union 0..100: 50 - 41/2 = 30
        {"centre, odd width", &BookEditor::CenterHorizontally, {0, 0, 100, 10}, {50, 20, 41, 10}, {0, 0}, {30, 20}},
        {"middle", &BookEditor::CenterVertically, {0, 0, 10, 100}, {20, 50, 10, 41}, {0, 0}, {20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        text_->SetPosition(c.a.GetPosition());
        text_->SetSize(c.a.GetSize());
        image_->SetPosition(c.b.GetPosition());
        image_->SetSize(c.b.GetSize());
        Select({text_});
        EXPECT_FALSE((editor_.*c.align)());
        EXPECT_EQ(UndoSteps(), 0u);
        Select({text_, image_});
        const std::string before = Saved();
        ASSERT_TRUE((editor_.*c.align)());
        EXPECT_EQ(text_->GetPosition(), c.movedA);
        EXPECT_EQ(image_->GetPosition(), c.movedB);
        EXPECT_EQ(text_->GetSize(), c.a.GetSize());
        ExpectOneExactStep(before);
    }
}


// Frames of a content layout: t text, i image, each 200 x 100 at (100 n, 50).
std::unique_ptr<FrameSet> FramesOf(const std::string& kinds)
{
    auto frames = std::make_unique<FrameSet>(0);
    for (size_t n = 0; n < kinds.size(); ++n) {
        Frame frame;
        frame.type = kinds[n] == 'i' ? Frame::kImage : Frame::kText;
        frame.positionX = static_cast<int32_t>(100 * n);
        frame.positionY = 50;
        frame.width = 200;
        frame.height = 100;
        frame.angle = kinds[n] == 'i' ? 90 : 0;
        frames->AddFrame(frame);
    }
    return frames;
}

TEST_F(BookEditorTest, LayoutsMoveCreateOrDeleteBoxesOfTheirKind)
{
    struct Case {
        const char* name;
        int textBoxes;        // added to page 4 besides one clip-art box
        const char* frames;
        double xScale, yScale;
        std::vector<wxRect> texts;  // the page's text boxes after, in order
        std::vector<wxRect> images;
    };
    const Case cases[] = {
        {"three boxes, two frames", 3, "tt", 1.0, 1.0,
         {{10, 50, 200, 100}, {110, 50, 200, 100}}, {}},
        {"one box, two frames", 1, "tt", 1.0, 1.0,
         {{10, 50, 200, 100}, {110, 50, 200, 100}}, {}},
        {"cover scale", 1, "ti", 1.5, 1.0, {{10, 50, 300, 100}}, {{160, 50, 300, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        BookPage* page = Page(4);
        Element* clipArt = page->AddElement(
            std::make_unique<GraphicsElement>(page->GetRoot(), 7, 8, 90, 90));
        std::vector<Element*> texts;
        for (int n = 0; n < c.textBoxes; ++n) {
            texts.push_back(page->AddElement(
                std::make_unique<TextElement>(page->GetRoot(), 500, 100 * n, 50, 50)));
        }
        const std::unique_ptr<FrameSet> frames = FramesOf(c.frames);
        const std::string before = Saved();
        ASSERT_TRUE(editor_.ChangeLayout(page, wxPoint(10, 0), BoxesOf(page), frames.get(),
                                         c.xScale, c.yScale));
        ExpectOneExactStep(before);

        std::vector<wxRect> textsAfter;
        std::vector<wxRect> imagesAfter;
        for (Element* box : BoxesOf(page)) {
            if (dynamic_cast<TextElement*>(box))
                textsAfter.push_back(box->GetRect());
            else if (dynamic_cast<ImageElement*>(box))
                imagesAfter.push_back(box->GetRect());
        }
        EXPECT_EQ(textsAfter, c.texts);
        EXPECT_EQ(imagesAfter, c.images);
        // The page's first text box went into the first frame; clip art stays.
        EXPECT_EQ(page->GetElements()[0].get(), clipArt);
        EXPECT_EQ(clipArt->GetRect(), wxRect(7, 8, 90, 90));
        EXPECT_EQ(page->GetElements()[1].get(), texts[0]);
    }
}

TEST_F(BookEditorTest, LayoutLacksFramesForBoxesWithContent)
{
    BookPage* page = Page(4);
    BookRoot* root = page->GetRoot();
    auto* a = static_cast<TextElement*>(page->AddElement(std::make_unique<TextElement>(root, 0, 0, 50, 50)));
    page->AddElement(std::make_unique<TextElement>(root, 0, 60, 50, 50));
    page->AddElement(std::make_unique<ImageElement>(root, 0, 120, 50, 50));
    struct Case {
        const char* frames;
        bool withText;
        bool lacks;
    };
    const Case cases[] = {
        {"t", false, false},  // every box empty: nothing to lose
        {"t", true, true},
        {"tti", true, false},
        {"tt", true, true},   // no frame for the image box
        {"ttii", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frames) + (c.withText ? " with text" : " empty"));
        a->GetTextBlock().SetText(c.withText ? "Hallo" : "");
        EXPECT_EQ(LayoutLacksFrames(BoxesOf(page), FramesOf(c.frames).get()), c.lacks);
    }
    EXPECT_FALSE(LayoutLacksFrames({}, nullptr));
}

TEST_F(BookEditorTest, CentringALayoutMovesTheUnionToThePageCentre)
{
    BookPage* page = Page(1);
    const wxSize size = page->GetSize();
    const wxRect all = UnionOfElementRects(BoxesOf(page));
    const wxPoint shift((size.x - all.width) / 2 - all.x, (size.y - all.height) / 2 - all.y);
    const std::string before = Saved();
    ASSERT_TRUE(editor_.CenterLayout(page, wxPoint(0, 0), BoxesOf(page)));
    EXPECT_EQ(text_->GetPosition(), wxPoint(300, 200) + shift);
    ExpectOneExactStep(before);

    processor_->ClearCommands();
    EXPECT_FALSE(editor_.CenterLayout(page, wxPoint(0, 0), BoxesOf(page)));
    EXPECT_FALSE(editor_.CenterLayout(page, wxPoint(0, 0), {}));
    EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(BookEditorTest, FrameTransferSkipsTheSpineAndOtherKinds)
{
    BookRoot* root = document_.GetBook()->GetRoot();
    Element* spineText = root->GetSpine()->GetElements().at(0).get();
    Element* otherText = Page(2)->AddElement(std::make_unique<TextElement>(root, 0, 0, 50, 50));
    text_->SetBorderWidth(7);
    text_->SetBorderColour(wxColour(200, 0, 0));
    struct Case {
        const char* name;
        Element* source;
        bool sameKindOnly;
        bool imageChanges;
    };
    const Case cases[] = {
        {"all kinds", text_, false, true},
        {"texts only", text_, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image_->SetBorderWidth(0);
        processor_->ClearCommands();
        const std::string before = Saved();
        ASSERT_TRUE(editor_.TransferFrameToBook(root, c.source, c.sameKindOnly));
        EXPECT_EQ(image_->GetBorderWidth(), c.imageChanges ? 7 : 0);
        EXPECT_EQ(otherText->GetBorderWidth(), 7);
        EXPECT_EQ(otherText->GetBorderColour(), wxColour(200, 0, 0));
        EXPECT_EQ(spineText->GetBorderWidth(), 0);
        ExpectOneExactStep(before);
        processor_->Undo();
    }
    // The spine's own box as the source changes no box on the spine.
    spineText->SetBorderWidth(3);
    ASSERT_TRUE(editor_.TransferFrame(spineText, {spineText, image_}));
    EXPECT_EQ(image_->GetBorderWidth(), 3);
    EXPECT_EQ(spineText->GetBorderWidth(), 3);
    // No target left: still one (empty) step.
    processor_->ClearCommands();
    EXPECT_TRUE(editor_.TransferFrame(text_, {spineText}));
    EXPECT_EQ(UndoSteps(), 1u);
}

TEST_F(BookEditorTest, BoxContentOrderAndRotationAreUndoSteps)
{
    ScopedTempDir dir;
    const wxString file = wxString::FromUTF8(dir.Write("strand.png", fixtures::MakePng(40, 30)));
    auto picture = MakeRef<RotatedImageProxy>(document_.GetBook()->CreateImageProxy(file, file));
    auto* text = static_cast<TextElement*>(text_);
    auto* image = static_cast<ImageElement*>(image_);
    struct Case {
        const char* name;
        std::function<bool()> operation;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"text", [&] { return editor_.SetBoxText(text, "a\tb\x01" "c\n"); },
         [&] { EXPECT_EQ(text->GetTextBlock().GetText(), "a bc\n"); }},
        {"picture", [&] { return editor_.SetBoxImage(image, picture.get()); },
         [&] { EXPECT_EQ(image->GetReference().GetCropWidth(), 40); }},
        {"to front", [&] { return editor_.BringToFront(text_); },
         [&] { EXPECT_EQ(Page(1)->GetElements().back().get(), text_); }},
        {"to back", [&] { return editor_.SendToBack(clipArt_); },
         [&] { EXPECT_EQ(Page(1)->GetElements().front().get(), clipArt_); }},
        {"rotate", [&] { return editor_.Rotate(text_, 90); },
         [&] { EXPECT_EQ(text_->GetAngle(), 90); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        processor_->ClearCommands();
        const std::string before = Saved();
        ASSERT_TRUE(c.operation());
        c.check();
        ExpectOneExactStep(before);
    }
    processor_->ClearCommands();
    const std::string before = Saved();
    ASSERT_TRUE(editor_.RemoveBoxImage(image));
    EXPECT_TRUE(image->IsEmpty());
    ExpectOneExactStep(before);
}


// The background operations, on the same book.
class BookEditorBackgroundTest : public BookEditorTest {};

TEST_F(BookEditorBackgroundTest, EveryOperationIsOneExactUndoStep)
{
    const wxColour blue(0, 0, 255);
    struct Case {
        const char* name;
        std::function<bool()> operation;
    };
    const std::vector<Case> cases = {
        {"page colour", [&] { return editor_.SetBackground(photoPage_, blue); }},
        {"spanning page colour", [&] { return editor_.SetBackground(spanning_->GetRightPage(), blue); }},
        {"spread colour", [&] { return editor_.SetSpreadBackground(spanning_, blue); }},
        {"all", [&] { return editor_.SetBackgroundForAll(root_, blue, false); }},
        {"all but pictures", [&] { return editor_.SetBackgroundForAll(root_, blue, true); }},
        {"place", [&] { return editor_.PlaceBackgroundImage(spanning_->GetLeftPage(), picture_.get()); }},
        {"remove", [&] { return editor_.RemoveBackgroundImage(photoPage_); }},
        {"remove spanning", [&] { return editor_.RemoveBackgroundImage(spanning_->GetRightPage()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        const std::string before = Saved();
        ASSERT_TRUE(c.operation());
        ExpectOneExactStep(before);
    }
}

TEST_F(BookEditorBackgroundTest, ColoursRemovePicturesUnlessKept)
{
    const wxColour blue(0, 0, 255);
    ASSERT_TRUE(editor_.SetBackground(photoPage_, blue));
    EXPECT_EQ(photoPage_->GetBackgroundColour(), blue);
    EXPECT_FALSE(HasPicture(photoPage_));
    ASSERT_TRUE(processor_->Undo());
    EXPECT_TRUE(HasPicture(photoPage_));
    EXPECT_EQ(photoPage_->GetBackgroundColour(), *wxWHITE);

    // Keeping pictures skips the photo page and the spanning spread whole.
    ASSERT_TRUE(editor_.SetBackgroundForAll(root_, blue, true));
    EXPECT_TRUE(HasPicture(photoPage_));
    EXPECT_NE(photoPage_->GetBackgroundColour(), blue);
    EXPECT_TRUE(spanning_->GetSpreadBackground());
    EXPECT_NE(spanning_->GetLeftPage()->GetBackgroundColour(), blue);
    EXPECT_TRUE(HasPicture(root_->GetSpine()));
    EXPECT_EQ(root_->GetSpread(4)->GetLeftPage()->GetBackgroundColour(), blue);
}

TEST_F(BookEditorBackgroundTest, ASpreadWithoutFirstPageColoursItsSecond)
{
    FacingPages* spread = root_->GetSpread(6);
    std::unique_ptr<ElementContainer> left = spread->SetLeftPage(nullptr);
    ASSERT_TRUE(editor_.SetSpreadBackground(spread, wxColour(0, 128, 0)));
    EXPECT_EQ(spread->GetRightPage()->GetBackgroundColour(), wxColour(0, 128, 0));
    processor_->ClearCommands();
    spread->SetLeftPage(std::move(left));
}

TEST_F(BookEditorBackgroundTest, PlacedPictureIsCutToThePageShape)
{
    const wxString file = wxString::FromUTF8(dir_.Write("breit.jpg", fixtures::MakeRampJpeg(3000, 2000, 1, false)));
    auto wide = MakeRef<RotatedImageProxy>(document_.GetBook()->CreateImageProxy(file, file));
    ElementContainer* page = spanning_->GetLeftPage();
    page->GetBackgroundElement()->SetSize(wxSize(1000, 1000));
    ASSERT_TRUE(editor_.PlaceBackgroundImage(page, wide.get()));
    const ImageReference& reference = page->GetBackgroundElement()->GetReference();
    EXPECT_EQ(reference.GetCropWidth(), 2000);
    EXPECT_EQ(reference.GetCropOrigin(), wxPoint(500, 0));
    EXPECT_FALSE(spanning_->GetSpreadBackground());
}

TEST_F(BookEditorBackgroundTest, RemovingAPictureClearsTheSpreadOnlyWhenItSpans)
{
    ElementContainer* neighbour = root_->GetSpread(4)->GetLeftPage();
    ASSERT_TRUE(neighbour->SetBackgroundImage(picture_.get()));
    ASSERT_TRUE(editor_.RemoveBackgroundImage(photoPage_));
    EXPECT_FALSE(HasPicture(photoPage_));
    EXPECT_TRUE(HasPicture(neighbour));
    EXPECT_TRUE(HasPicture(root_->GetSpine()));

    ASSERT_TRUE(editor_.RemoveBackgroundImage(spanning_->GetRightPage()));
    EXPECT_FALSE(HasPicture(spanning_->GetLeftPage()));
    EXPECT_FALSE(HasPicture(spanning_->GetRightPage()));
    EXPECT_FALSE(HasPicture(root_->GetSpine()));
    EXPECT_FALSE(spanning_->GetSpreadBackground());
}

// Degenerate input leaves the book as it is, or fails, and never divides by
// a size of 0.
TEST_F(BookEditorTest, DegenerateInputChangesNothing)
{
    const std::string before = Saved();
    FrameSet empty(0);
    EXPECT_FALSE(editor_.ChangeLayout(Page(1), wxPoint(0, 0), BoxesOf(Page(1)), &empty, 1, 1));
    EXPECT_FALSE(editor_.ChangeLayout(Page(1), wxPoint(0, 0), BoxesOf(Page(1)), nullptr, 1, 1));
    Select({text_});
    ASSERT_TRUE(editor_.CopySelection());
    Page(5)->SetEditable(false);
    editor_.Paste(Page(5), wxPoint(-1, -1), Page(5)->GetSize());
    EXPECT_TRUE(Page(5)->GetElements().empty());
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_EQ(Saved(), before);

    // A page of size 0 and frames of size 0.
    EXPECT_EQ(ClampBoxToPage({5, 5}, 0, 0, wxSize(0, 0)), wxPoint(0, 0));
    ASSERT_TRUE(editor_.ChangeLayout(Page(6), wxPoint(0, 0), {}, FramesOf("ti").get(), 0, 0));
    EXPECT_EQ(Page(6)->GetElements().size(), 2u);
    ElementContainer* page = Page(7);
    page->GetBackgroundElement()->SetSize(wxSize(0, 0));
    ASSERT_TRUE(editor_.PlaceBackgroundImage(page, picture_.get()));
    EXPECT_EQ(page->GetBackgroundElement()->GetReference().GetCropWidth(), 60);
}

} // namespace
