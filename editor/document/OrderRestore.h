// Puts the spreads or pages of a product back into an order recorded
// earlier, for the undo of the reorder commands.
//
// The product root's move puts the item at `from` before the one at `to` and
// refuses `to` equal to the count, so no single move brings an item back to
// the last place. Walking from the front instead, every item out of place is
// fetched forward to its place: each move goes to an index below its
// source, which every root accepts for the items it moved itself.
#pragma once

#include <vector>

// `itemAt(i)` answers the item now at i; `move(from, to)` is the root's move.
// False when an item is missing or the root refuses a move (the order is
// then partly restored).
template <typename Item, typename ItemAt, typename Move>
bool RestoreOrder(const std::vector<Item*>& order, ItemAt itemAt, Move move)
{
    const unsigned count = unsigned(order.size());
    for (unsigned place = 0; place < count; ++place) {
        if (itemAt(place) == order[place])
            continue;
        unsigned found = place + 1;
        while (found < count && itemAt(found) != order[place])
            ++found;
        if (found == count || !move(found, place))
            return false;
    }
    return true;
}
