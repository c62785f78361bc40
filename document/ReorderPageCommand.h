// Moves one page of a product whose root moves single pages (calendars) to
// another place ("Seiten umsortieren"). Applying it answers
// BookRoot::MovePage, always false for roots that move pages only with
// their spread.
#pragma once

#include "document/OrderCommand.h"

class ReorderPageCommand : public OrderCommand {
public:
    // The page at `from` goes before the one at `to`.
    ReorderPageCommand(BookDocument* document, unsigned from, unsigned to);

protected:
    unsigned GetItemCount(BookRoot& root) const override;
    const BookNode* GetItem(BookRoot& root, unsigned index) const override;
    bool MoveItem(BookRoot& root, unsigned from, unsigned to) const override;
};
