// Moves a box to another place in its container's stacking order ("Reihenfolge
// ändern"); list positions count from the back, the last lies in front.
#pragma once

#include "document/ElementCommand.h"

class ZOrderCommand : public ElementCommand {
public:
    // The box's list position now is what undo restores; a negative or
    // too large new position puts it in front.
    ZOrderCommand(BookDocument* document, Element* element, int newListPosition);

protected:
    // Both answer true also when the container refuses the move.
    bool Apply() override;
    bool Revert() override;

private:
    int oldListPosition_;
    int newListPosition_;
};
