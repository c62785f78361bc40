/*
 * Moves one item of the book root and undoes that by restoring the whole order recorded just
 * before the move.
 */
#include "editor/document/OrderCommand.h"

#include "model/BookRoot.h"

OrderCommand::OrderCommand(const wxString& name, BookDocument* document, unsigned from,
                           unsigned to)
    : BookCommand(name, document), from_(from), to_(to)
{
}

bool OrderCommand::Apply()
{
    BookRoot* root = GetRoot();
    if (!root)
        return false;
    before_.clear();
    for (unsigned i = 0; i < GetItemCount(*root); ++i)
        before_.push_back(GetItem(*root, i));
    return MoveItem(*root, from_, to_);
}

bool OrderCommand::Revert()
{
    BookRoot* root = GetRoot();
    if (!root)
        return false;
    const unsigned count = unsigned(before_.size());
    for (unsigned place = 0; place < count; ++place) {
        if (GetItem(*root, place) == before_[place])
            continue;
        unsigned found = place + 1;
        // Places before this one are already right, so the search runs forward only. With A B C D
        // turned into B C A D, place 0 finds A at 2 and fetches it.
        while (found < count && GetItem(*root, found) != before_[place])
            ++found;
        if (found == count || !MoveItem(*root, found, place))
            return false;
    }
    return true;
}
