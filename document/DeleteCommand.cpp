#include "document/DeleteCommand.h"

#include "model/ElementContainer.h"

DeleteCommand::DeleteCommand(BookDocument* document, Element* element)
    : ElementCommand(L"Box löschen", document, element), container_(GetParent()),
      position_(container_ ? container_->IndexOfElement(element) : -1)
{
}

DeleteCommand::~DeleteCommand() = default;

bool DeleteCommand::GetChangedAreas(std::vector<const PrintableArea*>& areas) const
{
    if (!container_)
        return false;
    areas.push_back(container_);
    return true;
}

bool DeleteCommand::Apply()
{
    if (!container_)
        return false;
    // The place counts when the box goes: in a group that deletes several
    // boxes of one container, the earlier members have moved it up since
    // this command was built, and undo (last member first) must put each box
    // back where it was at that moment to restore the stacking order.
    const int position = container_->IndexOfElement(GetElement());
    owned_ = container_->RemoveElement(GetElement());
    if (!owned_)
        return false;
    position_ = position;
    NotifyBookChanged();
    return true;
}

bool DeleteCommand::Revert()
{
    // A container that is not editable would delete the box it refuses.
    if (!container_->IsEditable())
        return false;
    container_->AddElement(std::move(owned_));
    container_->MoveElement(GetElement(), position_);
    NotifyBookChanged();
    return true;
}
