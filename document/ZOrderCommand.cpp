/*
 * Moves the box within its container's list, to the new position on do and to the recorded one on
 * undo. Without a container both leave everything as it is.
 */
#include "document/ZOrderCommand.h"

#include "model/ElementContainer.h"

// The position is looked up during construction, so build the command before reordering; -1 stands
// for a box without container.
ZOrderCommand::ZOrderCommand(BookDocument* document, Element* element, int newListPosition)
    : ElementCommand(L"Reihenfolge ändern", document, element),
      oldListPosition_(GetParent() ? GetParent()->IndexOfElement(element) : -1),
      newListPosition_(newListPosition)
{
}

bool ZOrderCommand::Apply()
{
    if (ElementContainer* parent = GetParent())
        parent->MoveElement(GetElement(), newListPosition_);
    return true;
}

bool ZOrderCommand::Revert()
{
    if (ElementContainer* parent = GetParent())
        parent->MoveElement(GetElement(), oldListPosition_);
    return true;
}
