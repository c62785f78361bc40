// Moves a spread of the book to another place ("Doppelseiten umsortieren");
// the page overview builds it when the user drags a spread.
#pragma once

#include "editor/document/BookCommand.h"

#include <vector>

class FacingPages;

class ReorderCommand : public BookCommand {
public:
    // The spread at `from` goes before the one at `to`.
    ReorderCommand(BookDocument* document, unsigned from, unsigned to);

protected:
    // BookRoot::MoveSpread's answer: false for equal indices, an index out
    // of range, or a spread the root keeps in place.
    bool Apply() override;
    // Restores the order of the spreads before Apply.
    bool Revert() override;

private:
    unsigned from_;
    unsigned to_;
    std::vector<FacingPages*> before_;
};
