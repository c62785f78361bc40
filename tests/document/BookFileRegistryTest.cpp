#include "shell/Application.h"
#include "document/BookBusy.h"
#include "document/BookDocument.h"
#include "document/BookFileRegistry.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/TextElement.h"

#include "tests/support/DocumentFixture.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/log.h>

#include <unistd.h>

namespace {

class BookFileRegistryTest : public testing::Test {
protected:
    wxString Stored(const std::string& name) { return StorePhotoBook(dir_.WxPath(), name); }

    ScopedTempDir dir_;
};

TEST_F(BookFileRegistryTest, OnePathGivesOneBookUntilItsLastRelease)
{
    const wxString path = Stored("Sommer.vl");
    Book* first = LoadBookFile(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPath(), path);
    EXPECT_EQ(first->GetRefCount(), 1);
    // Nothing is read the second time: the file may even be gone.
    ASSERT_EQ(unlink(dir_.File("Sommer.vl").c_str()), 0);
    Book* second = LoadBookFile(path);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->GetRefCount(), 2);

    ReleaseBook(second);
    EXPECT_EQ(FindBookFile(path), first);
    ReleaseBook(first);
    EXPECT_EQ(FindBookFile(path), nullptr);
    EXPECT_EQ(LoadBookFile(path), nullptr); // read anew: the file is gone
}

TEST_F(BookFileRegistryTest, SavingUnderANewNameMovesTheEntry)
{
    const wxString old = Stored("Alt.vl");
    Book* book = LoadBookFile(old);
    ASSERT_NE(book, nullptr);
    const wxString renamed = dir_.WxFile("Neu.vl");
    ASSERT_TRUE(SaveBookFile(book, renamed));
    EXPECT_EQ(book->GetPath(), renamed);
    EXPECT_EQ(FindBookFile(renamed), book);
    EXPECT_EQ(FindBookFile(old), nullptr);
    EXPECT_EQ(book->GetRefCount(), 1); // the registry holds none of its own

    Book* again = LoadBookFile(old); // the old file, read anew
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, book);
    ReleaseBook(again);
    ReleaseBook(book);
    EXPECT_EQ(GetBookFileCount(), 0u);
}

// A new product saved and closed without saving later edits: opening it
// again must read the file, not show the discarded edits as saved.
TEST_F(BookFileRegistryTest, ClosedNewProductIsReadAgainFromItsFile)
{
    RefPtr<Book> made = MakePhotoBook();
    Book* book = made.release();
    const wxString path = dir_.WxFile("Neu.vl");
    ASSERT_TRUE(SaveBookFile(book, path));
    BookPage* page = book->GetRoot()->GetPage(0);
    page->AddElement(std::make_unique<TextElement>(book->GetRoot(), 0, 0, 10, 10));
    ReleaseBook(book); // closed without saving
    EXPECT_EQ(FindBookFile(path), nullptr);

    Book* reopened = LoadBookFile(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetRoot()->GetPage(0)->GetElementCount(), 0u);
    ReleaseBook(reopened);
}

TEST_F(BookFileRegistryTest, NamesDifferingInCaseAreTwoBooks)
{
    const wxString upper = Stored("Album.vl");
    const std::string before = ReadFileBytes(dir_.File("Album.vl"));
    RefPtr<Book> other = MakeBook("A4 quer", "Ohne Umschlag", 24);
    Book* book = other.release();
    ASSERT_TRUE(SaveBookFile(book, dir_.WxFile("album.vl")));
    EXPECT_EQ(ReadFileBytes(dir_.File("Album.vl")), before);
    EXPECT_EQ(FindBookFile(upper), nullptr);
    ReleaseBook(book);
}

TEST_F(BookFileRegistryTest, ProductWithoutPagesIsRefused)
{
    RefPtr<Book> empty = GetApplication()->GetBookFactory()->CreateEmptyBook("A4 hoch", "",
                                                                             "Hardcover");
    ASSERT_TRUE(empty);
    ASSERT_EQ(empty->GetRoot()->GetTotalPageCount(), 0u);
    ASSERT_TRUE(StoreBook(*empty, dir_.WxFile("Leer.vl")));
    EXPECT_EQ(LoadBookFile(dir_.WxFile("Leer.vl")), nullptr);
    EXPECT_EQ(GetBookFileError(), wxString(L"Die Datei enthält kein gültiges Vellora."));
    EXPECT_EQ(FindBookFile(dir_.WxFile("Leer.vl")), nullptr);
}

// Tests run as root, so a write is made to fail by a plain file where the
// picture folder must go.
TEST_F(BookFileRegistryTest, FailedSaveKeepsPathRegistryAndTargetFile)
{
    const wxString source = Stored("Quelle.vl");
    const wxString target = Stored("Ziel.vl");
    const std::string targetBytes = ReadFileBytes(dir_.File("Ziel.vl"));
    ASSERT_EQ(system(("rm -r '" + dir_.File("Ziel.vl-Dateien") + "'").c_str()), 0);
    dir_.Write("Ziel.vl-Dateien", "kein Ordner");

    Book* book = LoadBookFile(source);
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(SaveBookFile(book, target));
    const wxString error = GetBookFileError();
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(book->GetPath(), source);
    EXPECT_EQ(FindBookFile(source), book);
    EXPECT_EQ(FindBookFile(target), nullptr);
    EXPECT_EQ(ReadFileBytes(dir_.File("Ziel.vl")), targetBytes);

    // A later success keeps the text of the last failure.
    Book* other = LoadBookFile(Stored("Anderes.vl"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(GetBookFileError(), error);
    ReleaseBook(other);
    ReleaseBook(book);
}

// Counts the toolkit's log messages, which a GUI run shows as a box of their
// own, while it is the active log target.
class CountingLog : public wxLog {
public:
    CountingLog() : previous_(wxLog::SetActiveTarget(this)) {}
    ~CountingLog() override { wxLog::SetActiveTarget(previous_); }
    int Count()
    {
        wxLog::FlushActive(); // takes over the worker threads' messages
        return count_;
    }

protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++count_; }

private:
    wxLog* previous_;
    int count_ = 0;
};

TEST_F(BookFileRegistryTest, UnreadablePathsGiveTheStrategysTexts)
{
    CountingLog log;
    ASSERT_EQ(symlink(dir_.File("nirgends.vl").c_str(), dir_.File("Verweis.vl").c_str()), 0);
    ASSERT_EQ(mkdir(dir_.File("Ordner.vl").c_str(), 0700), 0);
    for (const char* name : {"fehlt.vl", "Verweis.vl", "Ordner.vl"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LoadBookFile(dir_.WxFile(name)), nullptr);
        EXPECT_FALSE(GetBookFileError().empty());
        EXPECT_TRUE(GetBookFileError().EndsWith("\r\n"));
    }
    EXPECT_EQ(log.Count(), 0); // the strategy's texts only, no second box
}

// The poll loop lets events run; one that starts another load or save must
// be refused, not run a second worker.
TEST_F(BookFileRegistryTest, LoadOrSaveStartedFromThePollLoopIsRefused)
{
    const wxString path = Stored("Eins.vl");
    const wxString other = Stored("Zwei.vl");
    Book* inner = reinterpret_cast<Book*>(1);
    wxString innerError;
    bool innerSaved = true;
    Book* keep = LoadBookFile(other);
    ASSERT_NE(keep, nullptr);
    wxTheApp->CallAfter([&] {
        inner = LoadBookFile(dir_.WxFile("Zwei-neu.vl"));
        innerSaved = SaveBookFile(keep, dir_.WxFile("Drei.vl"));
        innerError = GetBookFileError();
    });
    Book* book = LoadBookFile(path);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(inner, nullptr);
    EXPECT_FALSE(innerSaved);
    EXPECT_EQ(innerError,
              wxString(L"Es wird gerade eine andere Datei geladen oder gespeichert.\r\n"));
    EXPECT_FALSE(FileExists(dir_.File("Drei.vl")));
    ReleaseBook(book);
    ReleaseBook(keep);
}

// Counts the updates it gets.
class CountingView : public wxView {
public:
    explicit CountingView(int* updates) : updates_(updates) {}
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView*, wxObject*) override { ++*updates_; }

private:
    int* updates_;
};

// While the saver reads the book the views must leave its nodes alone; once
// it is done they are all updated.
TEST_F(BookFileRegistryTest, BookIsBusyWhileSavingAndTheViewsAreUpdatedAfterwards)
{
    DocumentFixture fixture;
    BookDocument* document = fixture.OpenDocument(Stored("Offen.vl"));
    ASSERT_NE(document, nullptr);
    int updates = 0;
    (new CountingView(&updates))->SetDocument(document);
    bool busyMeanwhile = false;
    wxTheApp->CallAfter([&] { busyMeanwhile = IsBookBusy(); });

    EXPECT_FALSE(IsBookBusy());
    ASSERT_TRUE(SaveBookFile(document->GetBook(), dir_.WxFile("Kopie.vl")));
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_FALSE(IsBookBusy());
    EXPECT_EQ(updates, 1);
    fixture.CloseQuietly(document);
}

} // namespace
