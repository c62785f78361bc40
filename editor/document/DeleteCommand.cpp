/*
 * Takes a box out of its container and owns it while the deletion stands; undo hands the same
 * object back, so pointers to it stay valid.
 */
#include "editor/document/DeleteCommand.h"

#include "model/ElementContainer.h"

// position_ is computed from container_, so container_ has to be declared before it in the class.
DeleteCommand::DeleteCommand(BookDocument* document, Element* element)
    : ElementCommand(L"Box löschen", document, element), container_(GetParent()),
      position_(container_ ? container_->IndexOfElement(element) : -1)
{
}

DeleteCommand::~DeleteCommand() = default;

bool DeleteCommand::Apply()
{
    if (!container_)
        return false;
    owned_ = container_->RemoveElement(GetElement());
    if (!owned_)
        return false;
    NotifyBookChanged();
    return true;
}

bool DeleteCommand::Revert()
{
    // A container that is not editable would delete the box it refuses.
    if (!container_->IsEditable())
        return false;
    container_->AddElement(std::move(owned_));
    // Brings the box back to the index it had when the command was built.
    container_->MoveElement(GetElement(), position_);
    NotifyBookChanged();
    return true;
}
