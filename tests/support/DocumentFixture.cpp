/*
 * Builds books with the application's factory, stores them, and installs a document manager and
 * main window for a test, so the application must exist first. MakePhotoBook goes through
 * MakeBook, and StorePhotoBook and MakeBookWithPhoto start from its result. DocumentFixture swaps
 * its own manager in, keeps the previous one and puts it back at the end.
 */
#include "tests/support/DocumentFixture.h"

#include "shell/Application.h"
#include "document/BookDocument.h"
#include "document/BookFileRegistry.h"
#include "document/DummyView.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/ImageElement.h"
#include "model/PersistenceStrategy.h"
#include "render/RotatedImageProxy.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"
#include "tests/support/ApplicationTestMain.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/docview.h>

#include <sys/stat.h>
#include <utime.h>

RefPtr<Book> MakeBook(const wxString& layout, const wxString& cover, unsigned pages)
{
    RefPtr<Book> book = GetApplication()->GetBookFactory()->CreateBook(layout, "", cover, pages);
    // Non-fatal: after a failed creation the empty reference still goes back to the caller.
    EXPECT_TRUE(book) << layout << " / " << cover;
    return book;
}

RefPtr<Book> MakePhotoBook()
{
    return MakeBook("A4 hoch", "Hardcover", 24);
}

wxString StorePhotoBook(const wxString& folder, const std::string& name)
{
    const wxString path = folder + wxString::FromUTF8(name);
    RefPtr<Book> book = MakePhotoBook();
    EXPECT_TRUE(StoreBook(*book, path));
    return path;
}

RefPtr<Book> MakeBookWithPhoto(const std::string& picture)
{
    EXPECT_TRUE(WriteFileBytes(picture, fixtures::MakeJpeg(40, 30)));
    RefPtr<Book> book = MakePhotoBook();
    BookPage* page = book->GetRoot()->GetPage(0);
    auto photo = std::make_unique<ImageElement>(page->GetRoot(), 100, 100, 800, 600);
    const wxString path = wxString::FromUTF8(picture);
    photo->GetReference().SetSource(MakeRef<RotatedImageProxy>(book->CreateImageProxy(path, path)));
    page->AddElement(std::move(photo));
    return book;
}

void TouchFile(const std::string& path)
{
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0) << path;
    struct utimbuf times {};
    times.actime = status.st_atime;
    // A file stamped 7200 becomes 3600; the access time is carried over because utime sets both.
    times.modtime = status.st_mtime - 3600;
    ASSERT_EQ(utime(path.c_str(), &times), 0) << path;
}

// A failed ASSERT leaves only this function: the later steps are skipped, but the calling test
// goes on.
void InstallCurrentPriceList()
{
    const wxString path =
        GetTestDataFolder() + ResourceStore::GetFileName(ResourceStore::kPriceCacheFile);
    // Expires in 2038: current for as long as this test will run.
    ASSERT_TRUE(WriteFileBytes(std::string(path.utf8_str()),
                               R"(<?xml version="1.0" encoding="UTF-8"?>)"
                               R"(<PriceList currency="EUR" expires="2147483000"/>)"));
    ASSERT_TRUE(GetApplication()->GetPriceListStore()->Load());
    ASSERT_NE(GetApplication()->GetPriceModel(), nullptr);
}

bool StoreBook(Book& book, const wxString& path)
{
    std::unique_ptr<PersistenceStrategy> strategy = CreatePersistenceStrategy(path);
    if (strategy && strategy->SaveBook(book))
        return true;
    // Reached without a strategy, when the text is empty, or after a failed save, when the
    // packager's errors are shown.
    ADD_FAILURE() << "cannot store " << path << ": "
                  << (strategy ? strategy->GetPackager().GetErrors().GetText() : wxString());
    return false;
}

DocumentFixture::DocumentFixture() : manager_(new wxDocManager)
{
    new wxDocTemplate(manager_, "Vellora", "*.vl", "", "vl", "Book Document",
                      "Single Page View", wxCLASSINFO(BookDocument), wxCLASSINFO(DummyView),
                      wxTEMPLATE_VISIBLE);
    // At this limit wxDocManager closes the open document before it creates another, and returns
    // null if that close is refused.
    manager_->SetMaxDocsOpen(1);
    Application* app = GetApplication();
    // Ownership moves to the application here; manager_ stays a plain pointer for use until the
    // destructor swaps the manager out.
    previous_ = app->SetDocumentManager(std::unique_ptr<wxDocManager>(manager_));
    app->SetMainWindow(&window_);
}

DocumentFixture::~DocumentFixture()
{
    // Closing needs the manager still installed. GetDocumentsVector returns a copy, so removing
    // documents does not disturb the loop.
    for (wxDocument* document : manager_->GetDocumentsVector())
        CloseQuietly(static_cast<BookDocument*>(document));
    Application* app = GetApplication();
    app->SetMainWindow(nullptr);
    app->SetDocumentManager(std::move(previous_));
}

BookDocument* DocumentFixture::NewDocument(const wxString& path)
{
    return static_cast<BookDocument*>(manager_->CreateDocument(path, wxDOC_NEW));
}

BookDocument* DocumentFixture::OpenDocument(const wxString& path)
{
    // wxDOC_SILENT chooses the template by the path instead of asking, so the name has to match
    // "*.vl".
    return static_cast<BookDocument*>(manager_->CreateDocument(path, wxDOC_SILENT));
}

void DocumentFixture::CloseQuietly(BookDocument* document)
{
    // Without contents the close neither checks the book nor asks.
    document->DeleteContents();
    document->Modify(false);
    // The true forces the close even if the document refuses; the pointer must not be used
    // afterwards.
    manager_->CloseDocument(document, true);
}
