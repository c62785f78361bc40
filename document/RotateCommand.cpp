/*
 * Sets one of two stored angles on the box. Both are absolute, not differences, so applying the
 * command to a box that already has the new angle changes nothing.
 */
#include "document/RotateCommand.h"

#include "model/Element.h"

RotateCommand::RotateCommand(BookDocument* document, Element* element, int newAngle)
    : RotateCommand(document, element, element->GetAngle(), newAngle)
{
}

RotateCommand::RotateCommand(BookDocument* document, Element* element, int oldAngle,
                             int newAngle)
    : ElementCommand(L"Drehen", document, element), oldAngle_(oldAngle), newAngle_(newAngle)
{
}

bool RotateCommand::Apply()
{
    GetElement()->SetAngle(newAngle_);
    return true;
}

bool RotateCommand::Revert()
{
    GetElement()->SetAngle(oldAngle_);
    return true;
}
