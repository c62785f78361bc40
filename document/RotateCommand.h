// Turns a box to a new angle ("Drehen"); angles are whole degrees, kept in
// 0..359 by the box.
#pragma once

#include "document/ElementCommand.h"

class RotateCommand : public ElementCommand {
public:
    // The box's angle now is what undo restores.
    RotateCommand(BookDocument* document, Element* element, int newAngle);
    // For an interactive turn, whose result is already on the box: not built
    // done; its first Do sets the same angle again.
    RotateCommand(BookDocument* document, Element* element, int oldAngle, int newAngle);

protected:
    bool Apply() override;
    bool Revert() override;

private:
    int oldAngle_;
    int newAngle_;
};
