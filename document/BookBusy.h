// The process-wide "book busy" flag: set while a worker thread writes a book
// the views show. Book views then repaint from their buffers only and leave
// the book's nodes alone (placing and drawing write layout state into them);
// when the flag clears, every view of every document is updated.
//
// Use: BookBusyScope busy; for the time the worker runs. GUI thread only.
#pragma once

// Whether a worker is reading a book now.
bool IsBookBusy();

class BookBusyScope {
public:
    BookBusyScope();
    // Clears the flag, then updates all views of the application's documents.
    ~BookBusyScope();
    BookBusyScope(const BookBusyScope&) = delete;
    BookBusyScope& operator=(const BookBusyScope&) = delete;
};
