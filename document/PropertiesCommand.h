// Gives a box the properties of a changed copy that a dialog made
// ("Eigenschaften ändern"). The command owns both copies: the one before
// and the one after the change.
#pragma once

#include "document/ElementCommand.h"

#include <memory>

class PropertiesCommand : public ElementCommand {
public:
    // Takes the changed copy; a full copy of the target now is what undo
    // restores.
    PropertiesCommand(BookDocument* document, Element* target,
                      std::unique_ptr<Element> newSnapshot);
    // Both copies given; built done, for a change already made.
    PropertiesCommand(BookDocument* document, Element* target,
                      std::unique_ptr<Element> oldSnapshot, std::unique_ptr<Element> newSnapshot);
    ~PropertiesCommand() override;

protected:
    bool Apply() override;
    bool Revert() override;

private:
    std::unique_ptr<Element> old_;
    std::unique_ptr<Element> new_;
};
