// Writes one book file through a persistence strategy on a worker thread,
// for the book-file registry. Meanwhile the GUI thread must not change the
// book (it only repaints, from the views' buffers while the book is busy).
//
// Use: as LoaderThread; read IsSuccess and GetErrors after Wait.
#pragma once

#include "foundation/ErrorList.h"

#include <wx/thread.h>

class Book;
class PersistenceStrategy;

class SaverThread : public wxThread {
public:
    // All three are borrowed and must outlive the thread.
    SaverThread(Book* book, PersistenceStrategy* strategy, wxSemaphore* done);

    bool IsSuccess() const { return success_; }
    const ErrorList& GetErrors() const { return errors_; }

protected:
    ExitCode Entry() override;

private:
    Book* book_;
    PersistenceStrategy* strategy_;
    wxSemaphore* done_;
    ErrorList errors_;
    bool success_ = false;
};
