// Takes a box out of its container ("Box löschen"). The command owns the box
// while it is out of the book and deletes it with itself then; undo puts it
// back at its old place in the stacking order.
#pragma once

#include "document/ElementCommand.h"

#include <memory>

class DeleteCommand : public ElementCommand {
public:
    // Records the box's container; its list position is taken when it goes.
    DeleteCommand(BookDocument* document, Element* element);
    ~DeleteCommand() override;

    // The recorded container, also while the box is out of it.
    bool GetChangedAreas(std::vector<const PrintableArea*>& areas) const override;

protected:
    // False when the box is no longer in the recorded container (or that
    // is not editable).
    bool Apply() override;
    // False, keeping the box, when the container is not editable.
    bool Revert() override;

private:
    ElementContainer* container_;
    int position_;
    std::unique_ptr<Element> owned_;
};
