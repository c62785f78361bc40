// Puts a new box into a container ("Box anlegen"). The command owns the box
// while it is out of the book (before the first Do and after an undo) and
// deletes it with itself then; while done the container owns it.
#pragma once

#include "document/ElementCommand.h"

#include <memory>

class CreateCommand : public ElementCommand {
public:
    // The box is in no container yet.
    CreateCommand(BookDocument* document, std::unique_ptr<Element> element,
                  ElementContainer* target);
    ~CreateCommand() override;

    // The target, also after an undo took the box out of it.
    bool GetChangedAreas(std::vector<const PrintableArea*>& areas) const override;

protected:
    // False, keeping the box, when the target is not editable.
    bool Apply() override;
    // False when the box is no longer in the target.
    bool Revert() override;

private:
    ElementContainer* target_;
    std::unique_ptr<Element> owned_;
};
