/*
 * Moves a spread through the book root; Apply records the order of all spreads first, and Revert
 * passes that record to RestoreOrder.
 */
#include "editor/document/ReorderCommand.h"

#include "editor/document/OrderRestore.h"
#include "model/BookRoot.h"

ReorderCommand::ReorderCommand(BookDocument* document, unsigned from, unsigned to)
    : BookCommand(L"Doppelseiten umsortieren", document), from_(from), to_(to)
{
}

bool ReorderCommand::Apply()
{
    BookRoot* root = GetRoot();
    if (!root)
        return false;
    // Apply can run again after an undo, and a second record appended to the first would spoil the
    // restore.
    before_.clear();
    for (unsigned i = 0; i < root->GetSpreadCount(); ++i)
        before_.push_back(root->GetSpread(i));
    return root->MoveSpread(from_, to_);
}

bool ReorderCommand::Revert()
{
    BookRoot* root = GetRoot();
    return root != nullptr &&
           RestoreOrder(
               before_, [root](unsigned i) { return root->GetSpread(i); },
               [root](unsigned from, unsigned to) { return root->MoveSpread(from, to); });
}
