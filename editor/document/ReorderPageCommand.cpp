/*
 * Moves a single page through the book root; Apply records the order of all pages first, and
 * Revert has RestoreOrder fetch them back.
 */
#include "editor/document/ReorderPageCommand.h"

#include "editor/document/OrderRestore.h"
#include "model/BookRoot.h"

ReorderPageCommand::ReorderPageCommand(BookDocument* document, unsigned from, unsigned to)
    : BookCommand(L"Seiten umsortieren", document), from_(from), to_(to)
{
}

bool ReorderPageCommand::Apply()
{
    BookRoot* root = GetRoot();
    if (!root)
        return false;
    // Starts afresh at each Apply, so that the record holds every page once, in the order before
    // this move.
    before_.clear();
    for (unsigned i = 0; i < root->GetPageCount(); ++i)
        before_.push_back(root->GetPage(i));
    return root->MovePage(from_, to_);
}

bool ReorderPageCommand::Revert()
{
    BookRoot* root = GetRoot();
    return root != nullptr &&
           RestoreOrder(
               before_, [root](unsigned i) { return root->GetPage(i); },
               [root](unsigned from, unsigned to) { return root->MovePage(from, to); });
}
