// Reads one book file through a persistence strategy on a worker thread, for
// the book-file registry. The thread is the only one touching the strategy
// until it has ended; its result and texts are read only after Wait.
//
// Use: LoaderThread thread(strategy, &done); thread.Run(); wait on `done`
// (posted once at the end of Entry), then thread.Wait() and TakeResult().
#pragma once

#include "foundation/ErrorList.h"
#include "foundation/RefPtr.h"

#include <wx/thread.h>

class Book;
class PersistenceStrategy;

class LoaderThread : public wxThread {
public:
    // Both are borrowed and must outlive the thread.
    LoaderThread(PersistenceStrategy* strategy, wxSemaphore* done);

    // The new book with its first reference, or null; after Wait.
    RefPtr<Book> TakeResult() { return std::move(result_); }
    // The strategy's texts; after Wait.
    const ErrorList& GetErrors() const { return errors_; }

protected:
    ExitCode Entry() override;

private:
    RefPtr<Book> result_;
    PersistenceStrategy* strategy_;
    wxSemaphore* done_;
    ErrorList errors_;
};
