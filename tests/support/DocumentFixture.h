// Shared set-up of the document tests: books from the application's book
// factory (the staged demo formats), and a document manager with the "*.vl"
// template, one document at most, and a recording main window, installed on
// the Application for the life of the object. The fixture also answers every
// message box no test recorded (tests keep their own recorders for what they
// check), so nothing waits for a user.
#pragma once

#include "foundation/RefPtr.h"
#include "model/Book.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/RecordingMainWindow.h"

#include <wx/string.h>

#include <memory>
#include <string>

class BookDocument;
class wxDocManager;

// A new product from the staged formats; fails the test when it cannot be
// made.
RefPtr<Book> MakeBook(const wxString& layout, const wxString& cover, unsigned pages);

// The photo book most tests use: "A4 hoch", "Hardcover", 24 pages.
RefPtr<Book> MakePhotoBook();

// Saves the book to `path` through a fresh persistence strategy, outside
// the registry; false with the strategy's texts added to the test failure.
bool StoreBook(Book& book, const wxString& path);

// A new photo book stored at `folder` + `name` (outside the registry); the
// path, as documents and the registry see it.
wxString StorePhotoBook(const wxString& folder, const std::string& name);

// A book with one photo box on its first page showing a small JPEG written
// to `picture` (UTF-8 path).
RefPtr<Book> MakeBookWithPhoto(const std::string& picture);

// Gives the file another modification time (an hour earlier), as an editor
// that changed the picture would.
void TouchFile(const std::string& path);

// The price list the page-count tests need: one that has not expired,
// written to the application's price-list cache and loaded.
void InstallCurrentPriceList();

class DocumentFixture {
public:
    DocumentFixture();
    // Closes every document left, without asking, then takes the manager
    // and the main window away again.
    ~DocumentFixture();

    wxDocManager* Manager() const { return manager_; }
    RecordingMainWindow& Window() { return window_; }

    // A new document as the template makes it: from the book file at
    // `path` (empty: from the wizard), or null when it failed.
    BookDocument* NewDocument(const wxString& path);
    // An opened document, or null.
    BookDocument* OpenDocument(const wxString& path);
    // Closes the document without the book check and the save question.
    void CloseQuietly(BookDocument* document);

private:
    MessageBoxRecorder unscriptedBoxes_;
    RecordingMainWindow window_;
    wxDocManager* manager_;
    std::unique_ptr<wxDocManager> previous_;
};
