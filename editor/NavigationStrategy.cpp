/*
 * Reads the page kinds from the node shown at the moment of the call, and the root through the
 * borrowed book.
 */
#include "editor/NavigationStrategy.h"

#include "model/Book.h"
#include "model/BookRoot.h"
#include "model/PrintableArea.h"

NavigationStrategy::NavigationStrategy(Book* book) : book_(book) {}

int NavigationStrategy::GetCurrentPageKinds()
{
    PrintableArea* node = GetCurrentNode();
    return node ? node->GetRangeMask() : 0;
}

BookRoot* NavigationStrategy::GetRoot() const
{
    return book_->GetRoot();
}
