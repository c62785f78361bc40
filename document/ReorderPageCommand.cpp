/*
 * Supplies OrderCommand with single pages instead of spreads. Both do and undo go through
 * MoveItem, so a root that refuses the move makes either of them fail.
 */
#include "document/ReorderPageCommand.h"

#include "model/BookPage.h"
#include "model/BookRoot.h"

ReorderPageCommand::ReorderPageCommand(BookDocument* document, unsigned from, unsigned to)
    : OrderCommand(L"Seiten umsortieren", document, from, to)
{
}

unsigned ReorderPageCommand::GetItemCount(BookRoot& root) const
{
    return root.GetPageCount();
}

const BookNode* ReorderPageCommand::GetItem(BookRoot& root, unsigned index) const
{
    return root.GetPage(index);
}

bool ReorderPageCommand::MoveItem(BookRoot& root, unsigned from, unsigned to) const
{
    return root.MovePage(from, to);
}
