#include "document/BookFileRegistry.h"

#include "shell/Application.h"
#include "document/BookBusy.h"
#include "document/LoaderThread.h"
#include "document/SaverThread.h"
#include "foundation/ProgramVersion.h"
#include "model/Book.h"
#include "model/SimplePersistenceStrategy.h"
#include "model/SubdirPersistenceStrategy.h"

#include <wx/progdlg.h>

#include <algorithm>
#include <unordered_map>

namespace {

struct Registry {
    std::unordered_map<wxString, Book*, wxStringHash, wxStringEqual> books;
    wxString lastError;
    wxString lastNotice;
    // A load or save is running; its poll loop lets events run, and one of
    // them must not start another.
    bool working = false;
};

Registry& GetRegistry()
{
    // Never destroyed: books still registered at exit are their holders'.
    static Registry* registry = new Registry;
    return *registry;
}

// The progress steps the bar cycles through; it never reaches the end while
// the worker runs.
constexpr int kProgressSteps = 8;
// How long the GUI thread waits for the worker between two dialog updates.
constexpr int kPollMilliseconds = 500;

wxString DisplayName()
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    return app ? app->GetAppDisplayName() : wxString();
}

// Runs the started thread to its end under an application-modal progress
// dialog that moves every poll.
void WaitUnderProgress(wxThread& thread, wxSemaphore& done, const wxString& message)
{
    wxProgressDialog dialog(DisplayName(), message, kProgressSteps, nullptr,
                            wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    int value = 0;
    for (;;) {
        dialog.Update(value);
        if (wxAppConsole* app = wxAppConsole::GetInstance())
            app->Yield(true);
        if (done.WaitTimeout(kPollMilliseconds) == wxSEMA_NO_ERROR)
            break;
        value = (value + 1) % kProgressSteps;
    }
    thread.Wait();
    dialog.Update(kProgressSteps);
}

// Refuses work while other work runs; otherwise marks the registry working
// for its own life.
class WorkGuard {
public:
    WorkGuard() : refused_(GetRegistry().working)
    {
        if (refused_)
            GetRegistry().lastError =
                wxString(L"Es wird gerade eine andere Datei geladen oder gespeichert.\r\n");
        else
            GetRegistry().working = true;
    }
    ~WorkGuard()
    {
        if (!refused_)
            GetRegistry().working = false;
    }
    bool Refused() const { return refused_; }

private:
    bool refused_;
};

const wxString& NoFactoryText()
{
    static const wxString text(L"Die Anwendung ist nicht vollständig gestartet.\r\n");
    return text;
}

} // namespace

std::unique_ptr<PersistenceStrategy> CreatePersistenceStrategy(const wxString& path)
{
    Application* app = GetApplication();
    if (!app || !app->GetBookFactory())
        return nullptr;
    if (app->GetSingleFileStorage())
        return std::make_unique<SimplePersistenceStrategy>(app->GetBookFactory(), path, true,
                                                           DisplayName(), GetProgramVersion());
    return std::make_unique<SubdirPersistenceStrategy>(app->GetBookFactory(), path,
                                                       DisplayName(), GetProgramVersion());
}

namespace {

// Reads the book file on the loader thread under the progress dialog; null
// with the error text kept on failure. An empty `pictureFolder` reads
// pictures relative to the file.
RefPtr<Book> ReadBookFile(const wxString& path, const wxString& pictureFolder)
{
    Registry& registry = GetRegistry();
    WorkGuard guard;
    if (guard.Refused())
        return RefPtr<Book>();
    std::unique_ptr<PersistenceStrategy> strategy = CreatePersistenceStrategy(path);
    if (!strategy) {
        registry.lastError = NoFactoryText();
        return RefPtr<Book>();
    }
    if (!pictureFolder.empty())
        strategy->ConfinePicturesTo(pictureFolder);

    wxSemaphore done;
    LoaderThread thread(strategy.get(), &done);
    if (thread.Run() != wxTHREAD_NO_ERROR) {
        registry.lastError = wxString(L"Die Datei konnte nicht gelesen werden.\r\n");
        return RefPtr<Book>();
    }
    WaitUnderProgress(thread, done, L"Vellora wird geladen");

    RefPtr<Book> book = thread.TakeResult();
    if (!book) {
        registry.lastError = thread.GetErrors().GetText();
        return RefPtr<Book>();
    }
    if (book->GetRoot()->GetTotalPageCount() == 0) {
        registry.lastError = wxString(L"Die Datei enthält kein gültiges Vellora.");
        return RefPtr<Book>();
    }
    return book;
}

} // namespace

Book* LoadBookFile(const wxString& path)
{
    if (Book* book = FindBookFile(path)) {
        book->IncRef();
        return book;
    }
    RefPtr<Book> book = ReadBookFile(path, wxString());
    if (book)
        RegisterBookFile(path, book.get());
    return book.release();
}

Book* LoadPrivateBookFile(const wxString& path, const wxString& pictureFolder)
{
    return ReadBookFile(path, pictureFolder).release();
}

bool SaveBookFile(Book* book, const wxString& path)
{
    Registry& registry = GetRegistry();
    WorkGuard guard;
    if (guard.Refused())
        return false;
    // No book stored at `path` is deleted first: the strategy replaces the
    // file only after a clean write, and drops the pictures the new book
    // does not use from the folder.
    std::unique_ptr<PersistenceStrategy> strategy = CreatePersistenceStrategy(path);
    if (!strategy) {
        registry.lastError = NoFactoryText();
        return false;
    }

    bool success = false;
    {
        wxSemaphore done;
        SaverThread thread(book, strategy.get(), &done);
        BookBusyScope busy;
        if (thread.Run() != wxTHREAD_NO_ERROR) {
            registry.lastError = wxString(L"Die Datei konnte nicht gespeichert werden.\r\n");
            return false;
        }
        WaitUnderProgress(thread, done, L"Vellora wird gespeichert");
        success = thread.IsSuccess();
        if (!success)
            registry.lastError = thread.GetErrors().GetText();
        else
            registry.lastNotice = thread.GetErrors().GetText();
    }
    if (success)
        RegisterBookFile(path, book);
    return success;
}

bool RegisterBookFile(const wxString& path, Book* book)
{
    auto& books = GetRegistry().books;
    const wxString old = book->GetPath();
    if (path != old) {
        book->SetPath(path);
        auto entry = books.find(old);
        if (entry != books.end() && entry->second == book) {
            books.erase(entry);
            books[path] = book;
            return false;
        }
    }
    auto entry = books.find(path);
    if (entry != books.end() && entry->second == book)
        return false;
    books[path] = book;
    return true;
}

void ReleaseBook(Book* book)
{
    if (!book)
        return;
    if (book->GetRefCount() == 1) {
        auto& books = GetRegistry().books;
        for (auto entry = books.begin(); entry != books.end(); ++entry) {
            if (entry->second == book) {
                books.erase(entry);
                break;
            }
        }
    }
    book->DecRef();
}

void DeleteBookFile(const wxString& path)
{
    if (std::unique_ptr<PersistenceStrategy> strategy = CreatePersistenceStrategy(path))
        strategy->Remove();
    // The registry holds no reference of its own, so there is none to give
    // back: the entry goes, and the book stays with its holders.
    GetRegistry().books.erase(path);
}

const wxString& GetBookFileError()
{
    return GetRegistry().lastError;
}

const wxString& GetBookFileNotice()
{
    return GetRegistry().lastNotice;
}

Book* FindBookFile(const wxString& path)
{
    const auto& books = GetRegistry().books;
    const auto entry = books.find(path);
    return entry == books.end() ? nullptr : entry->second;
}

size_t GetBookFileCount()
{
    return GetRegistry().books.size();
}

std::vector<std::pair<wxString, Book*>> GetBookFiles()
{
    const auto& books = GetRegistry().books;
    std::vector<std::pair<wxString, Book*>> entries(books.begin(), books.end());
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}
