/*
 * Supplies OrderCommand with the book's spreads: their count, the spread at an index and the
 * root's move. Recording the order and undoing the move stay in the base class.
 */
#include "document/ReorderCommand.h"

#include "model/BookRoot.h"
#include "model/FacingPages.h"

ReorderCommand::ReorderCommand(BookDocument* document, unsigned from, unsigned to)
    : OrderCommand(L"Doppelseiten umsortieren", document, from, to)
{
}

unsigned ReorderCommand::GetItemCount(BookRoot& root) const
{
    return root.GetSpreadCount();
}

const BookNode* ReorderCommand::GetItem(BookRoot& root, unsigned index) const
{
    return root.GetSpread(index);
}

bool ReorderCommand::MoveItem(BookRoot& root, unsigned from, unsigned to) const
{
    return root.MoveSpread(from, to);
}
