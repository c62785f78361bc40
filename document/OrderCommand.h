// The common part of the two reorder commands: one item of a product (a
// spread, or a page of a product that moves single pages) goes from one
// place to another, and undo restores the order from before.
//
// The product root's move puts the item at `from` before the one at `to` and
// refuses `to` equal to the count, so no single move brings an item back to
// the last place. Undo walks from the front instead and fetches every item
// that is out of place forward to its place: each move goes to an index
// below its source, which the roots accept for the items they moved
// themselves.
#pragma once

#include "document/BookCommand.h"

#include <vector>

class BookNode;

class OrderCommand : public BookCommand {
public:
    OrderCommand(const wxString& name, BookDocument* document, unsigned from, unsigned to);

    // The items now at the places from `from` to `to`: only they changed
    // place (and with it their page numbers). False without a book.
    bool GetChangedAreas(std::vector<const PrintableArea*>& areas) const override;

protected:
    // The root's answer to the move; false without a book.
    bool Apply() override;
    // False when the root refuses a move on the way back (the order is
    // then partly restored).
    bool Revert() override;

    // The items in order, and the root's move.
    virtual unsigned GetItemCount(BookRoot& root) const = 0;
    virtual const BookNode* GetItem(BookRoot& root, unsigned index) const = 0;
    virtual bool MoveItem(BookRoot& root, unsigned from, unsigned to) const = 0;

private:
    unsigned from_;
    unsigned to_;
    std::vector<const BookNode*> before_;
};
