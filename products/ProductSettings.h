// The record one new-product wizard run shares among its pages: the user's
// choices and the book the pages create or load from them.
//
// The record holds one reference to `book` and never gives it back by
// itself: destroying the record leaves the book to whoever takes it (the
// run hands it to the new document); Release gives it back. A new book
// replaces the held one only once it exists, so a failed creation or load
// keeps the previous book. GUI thread only.
#pragma once

#include <wx/string.h>

class Book;

class ProductSettings {
public:
    // Product type 0..6, the names empty, no page count, not automatic, no book.
    void Init(int type);

    // A new book from the application's book factory for the chosen format,
    // variant (empty: the format's default) and cover, with `pageCount`
    // content pages (none when automatic). On success the held book is
    // released and the new one held and returned; null leaves the record
    // as it was.
    Book* CreateBook();
    // The design template's book read from `path` as a book of this run
    // alone (not shared with any document), its pictures confined to the
    // template's folder. Success and failure as for CreateBook; the reason
    // of a failure is GetBookFileError's.
    Book* LoadTemplateBook(const wxString& path);
    // Gives the held book back and holds none.
    void Release();

    int productType = 0;
    wxString layoutName;
    wxString variantName;
    wxString coverName;
    int pageCount = 0;
    // The automatic photo book: created without content pages, then filled
    // from the user's pictures.
    bool automatic = false;
    Book* book = nullptr;

private:
    // Holds `made` (one reference) in place of the current book, when made.
    Book* Replace(Book* made);
};
