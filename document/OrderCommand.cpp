/*
 * Apply records the order of the items as a list of node pointers and then lets the root move one
 * of them; Revert compares the root's order with that list and repairs it place by place. The
 * subclass supplies the item access and the move, so this code serves spreads and pages alike.
 */
#include "document/OrderCommand.h"

#include "model/BookRoot.h"
#include "model/PrintableArea.h"

#include <algorithm>

OrderCommand::OrderCommand(const wxString& name, BookDocument* document, unsigned from,
                           unsigned to)
    : BookCommand(name, document), from_(from), to_(to)
{
}

bool OrderCommand::GetChangedAreas(std::vector<const PrintableArea*>& areas) const
{
    BookRoot* root = GetRoot();
    if (!root)
        return false;
    const unsigned count = GetItemCount(*root);
    const unsigned last = std::max(from_, to_);
    // A place beyond the last item is cut off: with 5 items, from 1 and to 7, the places 1 to 4
    // are reported.
    const unsigned end = last < count ? last + 1 : count;
    for (unsigned place = std::min(from_, to_); place < end; ++place) {
        const auto* area = dynamic_cast<const PrintableArea*>(GetItem(*root, place));
        if (!area)
            return false;
        areas.push_back(area);
    }
    return true;
}

bool OrderCommand::Apply()
{
    BookRoot* root = GetRoot();
    if (!root)
        return false;
    // Recorded anew on each run, so undo after a redo returns to the order that redo found.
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
        // The places before this one are already right, so the search starts behind it. Moving
        // item 0 of A B C D before D gives B C A D; undo finds A at 2 and moves it to 0.
        unsigned found = place + 1;
        while (found < count && GetItem(*root, found) != before_[place])
            ++found;
        if (found == count || !MoveItem(*root, found, place))
            return false;
    }
    return true;
}
