// Moves a spread of the book to another place ("Doppelseiten umsortieren");
// the page overview builds it when the user drags a spread. Applying it
// answers BookRoot::MoveSpread: false for equal indices, an index out of
// range, or a spread the root keeps in place.
#pragma once

#include "document/OrderCommand.h"

class ReorderCommand : public OrderCommand {
public:
    // The spread at `from` goes before the one at `to`.
    ReorderCommand(BookDocument* document, unsigned from, unsigned to);

protected:
    unsigned GetItemCount(BookRoot& root) const override;
    const BookNode* GetItem(BookRoot& root, unsigned index) const override;
    bool MoveItem(BookRoot& root, unsigned from, unsigned to) const override;
};
