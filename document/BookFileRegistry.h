// The one way the designer reads and writes book files. A process-wide
// registry maps each book-file path to the Book loaded from or saved to it,
// so the open document, the cart and the wizard share one Book per file.
//
// References: every Book that LoadBookFile returns carries one reference for
// the caller, which gives it back with ReleaseBook (never DecRef by hand:
// the last release also removes the registry entry). The registry itself
// holds no reference, so a book lives exactly as long as its holders and a
// path is read anew once every holder let go. Paths compare exactly
// (case-sensitive); "Album.vl" and "album.vl" are two books.
//
// Reading and writing run on a worker thread while the GUI thread shows an
// application-modal progress dialog and lets events run; one load or save
// at a time: one started meanwhile (from an event of that loop) is refused.
// The text of the last failure stays for the caller to show
// (GetBookFileError); a success leaves it as it was. GUI thread only.
#pragma once

#include <wx/string.h>

#include <memory>
#include <utility>
#include <vector>

class Book;
class PersistenceStrategy;

// The book of `path` with one reference for the caller: the registered one,
// or the file read through the persistence strategy. Null when the file
// cannot be read or holds no pages; GetBookFileError tells why.
Book* LoadBookFile(const wxString& path);

// The same read (worker thread, progress dialog, error text) for a book of
// the caller's alone: never registered nor taken from the registry, so two
// loads of one path give two books with one reference each. Every picture
// path is joined to `pictureFolder`; one that leaves it (an absolute path,
// "..", a link out) leaves its box empty. For files from outside, such as
// the template server's packages. Give it back with ReleaseBook.
Book* LoadPrivateBookFile(const wxString& path, const wxString& pictureFolder);

// Writes the book to `path`. On success the book is registered under `path`
// (its own path moves there; another book registered there loses its
// entry). On failure the book's path, the registry and the file at `path`
// stay as they were; GetBookFileError tells why.
bool SaveBookFile(Book* book, const wxString& path);

// Enters the book under `path` and makes `path` its own: an entry under the
// book's previous path moves. True when the book became a new entry.
bool RegisterBookFile(const wxString& path, Book* book);

// Gives back one reference; the last one also removes the book's entry.
void ReleaseBook(Book* book);

// Deletes the book file at `path` with its picture folder and forgets the
// book registered there; its holders keep it.
void DeleteBookFile(const wxString& path);

// The text of the last failed load or save, each message followed by CR LF.
const wxString& GetBookFileError();
// What the last successful save has to tell besides (its previous version
// could not be kept as the backup), as GetBookFileError; empty when
// nothing.
const wxString& GetBookFileNotice();

// The registered book of `path` without adding a reference, or null.
Book* FindBookFile(const wxString& path);
// How many paths are registered.
size_t GetBookFileCount();
// Every entry, sorted by path; the books without an added reference.
std::vector<std::pair<wxString, Book*>> GetBookFiles();

// A new strategy for `path` made with the application's book factory, its
// display name and the program version: the picture-folder form unless the
// application stores books as single files. Null without a book factory.
std::unique_ptr<PersistenceStrategy> CreatePersistenceStrategy(const wxString& path);
