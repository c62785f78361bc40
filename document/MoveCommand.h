// Moves a box, possibly into another container, and sets its place in the
// stacking order, position, size and angle in one step ("Box verschieben").
// A box that changes container goes to the front of the new one unless a
// different list position is given.
#pragma once

#include "document/ElementCommand.h"

#include <wx/gdicmn.h>

class MoveCommand : public ElementCommand {
public:
    // Where a box is: container, position, size, angle, list position.
    struct Place {
        ElementContainer* container = nullptr;
        wxPoint position;
        wxSize size;
        int angle = 0;
        int listPosition = -1;
    };

    // The box's place now is what undo restores.
    MoveCommand(BookDocument* document, Element* element, ElementContainer* newContainer,
                const wxPoint& newPosition, const wxSize& newSize, int newAngle,
                int newListPosition);
    MoveCommand(BookDocument* document, Element* element, const Place& oldPlace,
                const Place& newPlace);

    // The container the box left and the one it went to.
    bool GetChangedAreas(std::vector<const PrintableArea*>& areas) const override;

protected:
    bool Apply() override;
    bool Revert() override;

private:
    // False, changing nothing, when the box would change container and
    // either container is not editable or the box is not in `from`.
    bool MoveBetween(const Place& from, const Place& to);

    Place old_;
    Place new_;
    // Built from the box's place now: the list position to restore is the
    // one the box has when the command runs.
    bool listPositionWhenApplied_ = false;
};
