/*
 * Gives commands null-tolerant access to the document's book, its root and the change notice.
 */
#include "document/BookCommand.h"

#include "document/BookDocument.h"
#include "model/Book.h"

BookCommand::BookCommand(const wxString& name, BookDocument* document)
    : Command(name), document_(document)
{
}

Book* BookCommand::GetBook() const
{
    // Read afresh on each call, since the document can replace its book.
    return document_ ? document_->GetBook() : nullptr;
}

BookRoot* BookCommand::GetRoot() const
{
    Book* book = GetBook();
    return book ? book->GetRoot() : nullptr;
}

void BookCommand::NotifyBookChanged()
{
    if (document_)
        document_->NotifyBookChanged();
}
