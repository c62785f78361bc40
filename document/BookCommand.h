// A command that changes the book of a document. The document is borrowed;
// it may be null for a book edited outside a document (tools, tests), and
// then nobody is told of the change.
#pragma once

#include "document/Command.h"

class Book;
class BookDocument;
class BookRoot;

class BookCommand : public Command {
public:
    BookCommand(const wxString& name, BookDocument* document);

    BookDocument* GetDocument() const { return document_; }

protected:
    // The document's book and its root, or null.
    Book* GetBook() const;
    BookRoot* GetRoot() const;
    // BookDocument::NotifyBookChanged, when there is a document.
    void NotifyBookChanged();

private:
    BookDocument* document_;
};
