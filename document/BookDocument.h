// The toolkit document of one product being designed. The application's
// document manager makes it through the "*.vl" template (one document at a
// time) and owns it. It holds one reference to the product's Book (given
// back through ReleaseBook), keeps the boxes the user copied, decides how a
// new document gets its book (from a book file or the product wizard),
// opens and saves through the book-file registry with the picture and font
// check, and owns the BookCommandProcessor that runs the editing commands.
//
// The main window is told through the Application's MainWindowInterface
// (attach, detach, title, used pictures, product line); without one nothing
// is told. GUI thread only.
#pragma once

#include "model/ElementContainer.h"

#include <wx/docview.h>
#include <wx/gdicmn.h>

#include <vector>

class Book;
class Element;

class BookDocument : public wxDocument {
public:
    BookDocument();
    ~BookDocument() override;

    // The toolkit's open (DoOpenDocument, then the file name, saved and not
    // modified), the interactive book check (a changed book marks the
    // document modified), attaching the main window and updating the views.
    bool OnOpenDocument(const wxString& file) override;
    // The book of the source path (a new document from a file) or of the
    // product wizard; false, leaving no document, when none came. A new
    // document counts as unsaved from the start.
    bool OnNewDocument() override;
    // An unmodified document whose pictures changed on disk is checked
    // first and so asked to be saved; then the toolkit's question.
    bool OnSaveModified() override;
    // Keeps `path` as the source of a new document (wxDOC_NEW).
    bool OnCreate(const wxString& path, long flags) override;
    // A BookCommandProcessor that keeps ten commands.
    wxCommandProcessor* OnCreateCommandProcessor() override;
    // Gives the book back, empties the copy list and detaches the main
    // window.
    bool DeleteContents() override;
    // Deletes every view once: a preview composite deletes the children it
    // owns with itself, so one delete may take several views off the list,
    // which is therefore read afresh after each. The document goes last,
    // when the list is empty, as the toolkit's own version does.
    bool DeleteAllViews() override;

    // The product, or null while the document has no contents.
    Book* GetBook() const { return book_; }
    // The book-file registry's book of `path` with one reference for the
    // caller, or null after a message box with the reason.
    Book* LoadBookFrom(const wxString& path);
    // Takes over the caller's reference to `book` (may be null) in place of
    // the book held now.
    void SetBook(Book* book);
    // Boxes were added, removed or changed: the book collects its pictures
    // anew and the main window marks them.
    void NotifyBookChanged();

    // Copies the boxes (all of one page or spine) into the copy list, with
    // the page position of a page-layout copy or (-1, -1). False, leaving the
    // list empty, when the boxes lie on different pages (after telling the
    // user) or there are none.
    bool CopyElements(const std::vector<Element*>& elements, const wxPoint& pagePosition);
    const ElementList& GetCopyList() const { return copyList_; }
    const wxPoint& GetCopiedPagePosition() const { return copiedPagePosition_; }

    // Asks for a new page count (PageCountRequest.h) and adds or removes
    // pages; outside the undo history. Removing pages clears the history
    // and sends the views a PagesRemovedHint. Nothing happens without a
    // price model or an installed question.
    void ChangePageCount();

protected:
    // Held back while DeleteAllViews empties the list.
    void OnChangedViewList() override;
    // Reads through LoadBookFile; a failure shows its text captioned with
    // the path.
    bool DoOpenDocument(const wxString& file) override;
    // Refused when the book check says the book is unusable (it told the
    // user); else SaveBookFile, whose failure is shown captioned with the
    // path. A saved document takes the file's name as its title and the
    // main window's title follows.
    bool DoSaveDocument(const wxString& file) override;

private:
    // Gives back the held book (if any), empties the copy list and holds
    // `book` (with the caller's reference).
    void TakeBook(Book* book);

    wxString sourcePath_;
    Book* book_ = nullptr;
    ElementList copyList_;
    wxPoint copiedPagePosition_{0, 0};
    bool deletingViews_ = false;

    wxDECLARE_DYNAMIC_CLASS(BookDocument);
};
