#include "shell/Application.h"
#include "document/BookDocument.h"
#include "document/BookFileRegistry.h"
#include "document/CompoundCommand.h"
#include "document/CreateCommand.h"
#include "document/DummyView.h"
#include "document/PageCountRequest.h"
#include "document/PagesRemovedHint.h"
#include "document/RotateCommand.h"
#include "foundation/SafeFileWriter.h"
#include "model/BookPage.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "shop/PriceListStore.h"

#include "tests/support/DocumentFixture.h"
#include "tests/support/FakeWorkMode.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScopedWorkMode.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/docview.h>

#include <optional>

namespace {

// Records whether each update it gets carries the pages-removed hint.
class HintView : public wxView {
public:
    explicit HintView(std::vector<bool>* hints) : hints_(hints) {}
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView*, wxObject* hint) override
    {
        hints_->push_back(dynamic_cast<PagesRemovedHint*>(hint) != nullptr);
    }

private:
    std::vector<bool>* hints_;
};

// The files of the book's picture folder.
std::vector<std::string> PicturesOf(const ScopedTempDir& dir, const std::string& book)
{
    std::vector<std::string> files;
    wxArrayString names;
    wxDir::GetAllFiles(dir.WxFile(book + "-Dateien"), &names, "*.jpg");
    for (const wxString& name : names)
        files.push_back(std::string(name.utf8_str()));
    return files;
}

TEST(BookDocumentTest, NewDocumentFromABookFileIsUnsavedAndNamesNoFile)
{
    DocumentFixture fixture;
    ScopedTempDir dir;
    const wxString path = StorePhotoBook(dir.WxPath(), "Vorlage.vl");

    BookDocument* document = fixture.NewDocument(path);
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->GetBook(), nullptr);
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(document->GetDocumentSaved()); // the first save asks for a path
    EXPECT_EQ(fixture.Window().GetAttached(), document);
    fixture.CloseQuietly(document);
    // The toolkit empties a closing document more than once; each time detaches.
    EXPECT_GE(fixture.Window().Count("DetachDocument"), 1u);
    EXPECT_EQ(fixture.Window().GetAttached(), nullptr);
    EXPECT_EQ(FindBookFile(path), nullptr); // given back
}

TEST(BookDocumentTest, NewDocumentTakesTheWizardsBookOrIsDiscarded)
{
    DocumentFixture fixture;
    FakeWorkMode mode;
    ScopedWorkMode current(&mode);
    RefPtr<Book> made = MakePhotoBook();
    Book* const expected = made.get();
    mode.SetWizardBook(std::move(made));

    BookDocument* document = fixture.NewDocument("");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetBook(), expected);
    EXPECT_TRUE(document->IsModified());
    fixture.CloseQuietly(document);

    // A cancelled wizard leaves no document.
    EXPECT_EQ(fixture.NewDocument(""), nullptr);
    EXPECT_TRUE(fixture.Manager()->GetDocumentsVector().empty());
}

// New books are named "Unbenannt1", "Unbenannt2", ... in the customer's
// language, counting the books made: a wizard the customer cancelled used
// a number up, so the first new book of a run could be "Unbenannt2".
TEST(BookDocumentTest, NewBooksAreNumberedFromOneAndACancelledWizardTakesNoNumber)
{
    DocumentFixture fixture;
    FakeWorkMode mode;
    ScopedWorkMode current(&mode);
    const auto named = [](int number) {
        return wxString::Format(wxGetTranslation("unnamed%d"), number);
    };
    EXPECT_EQ(fixture.NewDocument(""), nullptr); // cancelled
    for (int number : {1, 2}) {
        mode.SetWizardBook(MakePhotoBook());
        BookDocument* document = fixture.NewDocument("");
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(named(number), document->GetUserReadableName());
        fixture.CloseQuietly(document);
        EXPECT_EQ(fixture.NewDocument(""), nullptr); // cancelled again
    }
}

TEST(BookDocumentTest, OpeningARefusedFileShowsTheReadersTextCaptionedWithThePath)
{
    DocumentFixture fixture;
    MessageBoxRecorder boxes;
    ScopedTempDir dir;
    dir.Write("kaputt.vl", "<Book version=\"2\"><Pages");
    EXPECT_EQ(fixture.OpenDocument(dir.WxFile("kaputt.vl")), nullptr);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, dir.WxFile("kaputt.vl"));
    EXPECT_EQ(boxes.Last().style, wxOK | wxICON_EXCLAMATION);
    EXPECT_EQ(boxes.Last().text, GetBookFileError());
    EXPECT_FALSE(boxes.Last().text.empty());
    EXPECT_TRUE(fixture.Manager()->GetDocumentsVector().empty());
}

TEST(BookDocumentTest, ChangedPicturesMarkTheDocumentModifiedOnOpenAndAskBeforeClose)
{
    DocumentFixture fixture;
    ScopedTempDir dir;
    RefPtr<Book> stored = MakeBookWithPhoto(dir.File("foto.jpg"));
    ASSERT_TRUE(StoreBook(*stored, dir.WxFile("Album.vl")));
    stored.reset();
    const std::vector<std::string> pictures = PicturesOf(dir, "Album.vl");
    ASSERT_EQ(pictures.size(), 1u);

    {
        SCOPED_TRACE("unchanged pictures: opened as saved");
        MessageBoxRecorder boxes;
        BookDocument* document = fixture.OpenDocument(dir.WxFile("Album.vl"));
        ASSERT_NE(document, nullptr);
        EXPECT_FALSE(document->IsModified());
        EXPECT_EQ(boxes.Count(), 0u);
        EXPECT_EQ(document->GetTitle(), "Album.vl");

        // Changed on disk while open: closing checks first, then asks.
        TouchFile(pictures[0]);
        ScriptedDialogs dialogs;
        dialogs.AddAnswer(wxID_NO);
        EXPECT_TRUE(fixture.Manager()->CloseDocument(document));
        EXPECT_EQ(dialogs.Seen().size(), 1u); // the toolkit's save question
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_TRUE(boxes.Last().text.StartsWith(L"Folgende Bilddateien haben Sie verändert"));
    }
    {
        SCOPED_TRACE("changed before opening: modified right away");
        TouchFile(pictures[0]);
        MessageBoxRecorder boxes;
        BookDocument* document = fixture.OpenDocument(dir.WxFile("Album.vl"));
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(document->IsModified());
        EXPECT_EQ(boxes.Count(), 1u);
        fixture.CloseQuietly(document);
    }
}

// A text box put on the first page of the open `document`, for commands to
// change.
Element* AddTextBox(BookDocument& document)
{
    BookPage* page = document.GetBook()->GetRoot()->GetPage(0);
    return page->AddElement(std::make_unique<TextElement>(page->GetRoot(), 0, 0, 300, 200));
}

TEST(BookDocumentTest, UndoAfterSaveMarksTheDocumentModifiedAgain)
{
    DocumentFixture fixture;
    ScopedTempDir dir;
    BookDocument* document = fixture.OpenDocument(StorePhotoBook(dir.WxPath(), "Buch.vl"));
    ASSERT_NE(document, nullptr);
    Element* box = AddTextBox(*document);
    wxCommandProcessor* processor = document->GetCommandProcessor();
    ASSERT_TRUE(processor->Submit(new RotateCommand(document, box, 90)));
    EXPECT_TRUE(document->IsModified());

    ASSERT_TRUE(document->Save());
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(fixture.Window().Count("UpdateTitle"), 1u);
    ASSERT_TRUE(processor->Undo());
    EXPECT_TRUE(document->IsModified());
    fixture.CloseQuietly(document);
}

// A save whose replaced file could not become the backup was a save without
// a word, and the backup stayed older than the customer believed. The book
// is saved, and that is said once, captioned with the path; the next save
// that keeps its previous version says nothing.
TEST(BookDocumentTest, APreviousVersionThatCannotBeKeptIsSaidOnceAndTheBookIsSaved)
{
    DocumentFixture fixture;
    ScopedTempDir dir;
    const wxString path = StorePhotoBook(dir.WxPath(), "Buch.vl");
    BookDocument* document = fixture.OpenDocument(path);
    ASSERT_NE(document, nullptr);
    Element* box = AddTextBox(*document);
    wxCommandProcessor* processor = document->GetCommandProcessor();
    ASSERT_TRUE(processor->Submit(new RotateCommand(document, box, 90)));

    MessageBoxRecorder boxes;
    SafeFileWriter::SetFailingStepsForTesting(SafeFileWriter::kBackupStep);
    const bool saved = document->Save();
    SafeFileWriter::SetFailingStepsForTesting(0);
    EXPECT_TRUE(saved);
    EXPECT_FALSE(document->IsModified());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text,
              "Das Buch wurde gespeichert, aber seine vorige Fassung konnte nicht als Sicherung " +
                  path + "-Dateien/Buch.vorher.vl aufbewahrt werden.\r\n");
    EXPECT_EQ(boxes.Last().caption, path);
    EXPECT_EQ(boxes.Last().style & wxICON_WARNING, long(wxICON_WARNING));

    ASSERT_TRUE(processor->Submit(new RotateCommand(document, box, 90)));
    ASSERT_TRUE(document->Save());
    EXPECT_EQ(boxes.Count(), 1u);
    fixture.CloseQuietly(document);
}

TEST(BookDocumentTest, CopyingBoxesOfAPageAndOfTheSpineIsRefused)
{
    DocumentFixture fixture;
    MessageBoxRecorder boxes;
    BookDocument document;
    document.SetBook(MakePhotoBook().release());
    BookRoot* root = document.GetBook()->GetRoot();
    ASSERT_NE(root->GetSpine(), nullptr);
    Element* onPage =
        root->GetPage(0)->AddElement(std::make_unique<TextElement>(root, 0, 0, 300, 200));
    Element* onSpine =
        root->GetSpine()->AddElement(std::make_unique<TextElement>(root, 0, 0, 50, 200));

    ASSERT_TRUE(document.CopyElements({onPage}, wxPoint(-1, -1)));
    EXPECT_EQ(document.GetCopyList().size(), 1u);
    EXPECT_EQ(document.GetCopiedPagePosition(), wxPoint(-1, -1));
    EXPECT_NE(document.GetCopyList()[0].get(), onPage); // a copy

    EXPECT_FALSE(document.CopyElements({onPage, onSpine}, wxPoint(-1, -1)));
    EXPECT_TRUE(document.GetCopyList().empty()); // nothing left to paste
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, wxString(L"Sie können nur Elemente kopieren, die sich auf der "
                                          L"selben Buchseite befinden."));
    EXPECT_EQ(boxes.Last().caption, wxTheApp->GetAppDisplayName());
    EXPECT_EQ(boxes.Last().style, wxOK | wxICON_INFORMATION);
    EXPECT_EQ(boxes.Last().parent, fixture.Window().GetFrame());
    EXPECT_FALSE(document.CopyElements({}, wxPoint(0, 0)));
}

// A group whose second member fails leaves its first member's box in the
// book: the document must count as changed and the views be told.
TEST(BookDocumentTest, FailedGroupThatChangedTheBookMarksTheDocumentModified)
{
    DocumentFixture fixture;
    BookDocument document;
    document.SetBook(MakePhotoBook().release());
    document.SetCommandProcessor(document.OnCreateCommandProcessor());
    BookRoot* root = document.GetBook()->GetRoot();
    BookPage* open = root->GetPage(0);
    BookPage* locked = root->GetPage(1);
    locked->SetEditable(false);

    auto group = std::make_unique<CompoundCommand>("Zwei Boxen");
    group->Add(std::make_unique<CreateCommand>(
        &document, std::make_unique<TextElement>(root, 0, 0, 10, 10), open));
    group->Add(std::make_unique<CreateCommand>(
        &document, std::make_unique<TextElement>(root, 0, 0, 10, 10), locked));
    EXPECT_FALSE(document.GetCommandProcessor()->Submit(group.release()));
    EXPECT_EQ(open->GetElementCount(), 1u);
    EXPECT_EQ(locked->GetElementCount(), 0u);
    EXPECT_TRUE(document.IsModified());
    EXPECT_FALSE(document.GetCommandProcessor()->CanUndo());
}

TEST(BookDocumentTest, PageCountChanges)
{
    struct Case {
        const char* name;
        std::optional<int> chosenDelta; // empty: the dialog is cancelled
        bool toggleNumbers;
        int answer; // to the deletion question
        int pageDelta;
        bool modified;
        bool historyCleared;
    };
    const Case kCases[] = {
        {"same count toggles only the numbers", 0, true, 0, 0, true, false},
        {"declined deletion keeps all pages", -4, false, wxNO, 0, false, false},
        {"accepted deletion", -4, false, wxYES, -4, true, true},
        {"more pages", 4, false, 0, 4, true, false},
        {"cancelled", std::nullopt, true, 0, 0, false, false},
    };
    DocumentFixture fixture;
    InstallCurrentPriceList();
    FakeWorkMode mode;
    ScopedWorkMode current(&mode);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        mode.SetWizardBook(MakePhotoBook());
        BookDocument* document = fixture.NewDocument("");
        ASSERT_NE(document, nullptr);
        std::vector<bool> hints;
        (new HintView(&hints))->SetDocument(document);
        BookRoot* root = document->GetBook()->GetRoot();
        Element* box = root->GetPage(root->GetPageCount() - 1)
                           ->AddElement(std::make_unique<TextElement>(root, 0, 0, 9, 9));
        document->GetCommandProcessor()->Submit(new RotateCommand(document, box, 90));
        document->Modify(false);
        fixture.Window().Clear();
        const unsigned count = root->GetPageCount();
        const bool numbers = root->GetPageNumbers();

        int asked = 0;
        SetAskPageCount([&](Book& book, PriceModel&, wxWindow* parent, PageCountChoice& choice) {
            ++asked;
            EXPECT_EQ(&book, document->GetBook());
            EXPECT_EQ(parent, fixture.Window().GetFrame());
            if (!c.chosenDelta)
                return false;
            choice.pageCount = unsigned(int(count) + *c.chosenDelta);
            choice.printPageNumbers = c.toggleNumbers ? !numbers : numbers;
            return true;
        });
        MessageBoxRecorder boxes;
        if (c.answer != 0)
            boxes.Answer(c.answer);
        document->ChangePageCount();
        SetAskPageCount(nullptr);

        EXPECT_EQ(asked, 1);
        EXPECT_EQ(root->GetPageCount(), unsigned(int(count) + c.pageDelta));
        EXPECT_EQ(root->GetPageNumbers(), c.toggleNumbers && c.chosenDelta ? !numbers : numbers);
        EXPECT_EQ(document->IsModified(), c.modified);
        EXPECT_EQ(document->GetCommandProcessor()->CanUndo(), !c.historyCleared);
        EXPECT_EQ(boxes.Count(), c.answer != 0 ? 1u : 0u);
        if (c.answer != 0) {
            EXPECT_EQ(boxes.Last().text,
                      wxString::Format(L"Wenn Sie fortfahren, werden die Seiten %u bis %u "
                                       L"gelöscht. Sind Sie sicher?",
                                       count - 3, count));
            EXPECT_EQ(boxes.Last().style, wxYES_NO | wxICON_QUESTION);
        }
        EXPECT_EQ(fixture.Window().Count("ShowProductInfo"), c.pageDelta != 0 ? 1u : 0u);
        EXPECT_EQ(std::count(hints.begin(), hints.end(), true), c.historyCleared ? 1 : 0);
        fixture.CloseQuietly(document);
    }
}

// The page-count dialog answers 0 when no row is selected; that is no
// request to delete every page.
TEST(BookDocumentTest, PageCountZeroOrNoQuestionOrNoPricesChangesNothing)
{
    DocumentFixture fixture;
    MessageBoxRecorder boxes;
    BookDocument document;
    document.SetBook(MakePhotoBook().release());
    document.SetCommandProcessor(document.OnCreateCommandProcessor());
    BookRoot* root = document.GetBook()->GetRoot();
    const unsigned count = root->GetPageCount();

    document.ChangePageCount(); // no question installed
    InstallCurrentPriceList();
    int asked = 0;
    SetAskPageCount([&](Book&, PriceModel&, wxWindow*, PageCountChoice& choice) {
        ++asked;
        choice.pageCount = 0;
        choice.printPageNumbers = root->GetPageNumbers();
        return true;
    });
    Application* app = GetApplication();
    std::unique_ptr<PriceListStore> prices = app->SetPriceListStore(nullptr);
    document.ChangePageCount(); // no price model: not even asked about the count
    app->SetPriceListStore(std::move(prices));
    EXPECT_EQ(asked, 0);
    document.ChangePageCount();
    EXPECT_EQ(asked, 1);
    SetAskPageCount(nullptr);

    EXPECT_EQ(root->GetPageCount(), count);
    EXPECT_FALSE(document.IsModified());
    // Without current prices the application first asks to download them
    // (answered No here): that question is the only box.
    EXPECT_GE(boxes.Count(), 1u);
    for (const MessageBoxRecorder::Box& box : boxes.Boxes())
        EXPECT_TRUE(box.text.StartsWith("Keine aktuellen Preise")) << box.text;
}

TEST(BookDocumentTest, DummyViewConsumesNoEvent)
{
    DummyView view;
    wxCommandEvent command(wxEVT_MENU, wxID_UNDO);
    wxIdleEvent idle;
    EXPECT_FALSE(view.ProcessEvent(command));
    EXPECT_FALSE(view.ProcessEvent(idle));
}

} // namespace
