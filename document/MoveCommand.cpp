#include "document/MoveCommand.h"

#include "model/ElementContainer.h"

MoveCommand::MoveCommand(BookDocument* document, Element* element,
                         ElementContainer* newContainer, const wxPoint& newPosition,
                         const wxSize& newSize, int newAngle, int newListPosition)
    : ElementCommand(L"Box verschieben", document, element)
{
    old_.container = GetParent();
    old_.position = element->GetPosition();
    old_.size = element->GetSize();
    old_.angle = element->GetAngle();
    old_.listPosition = old_.container ? old_.container->IndexOfElement(element) : -1;
    new_ = Place{newContainer, newPosition, newSize, newAngle, newListPosition};
    listPositionWhenApplied_ = true;
}

MoveCommand::MoveCommand(BookDocument* document, Element* element, const Place& oldPlace,
                         const Place& newPlace)
    : ElementCommand(L"Box verschieben", document, element), old_(oldPlace), new_(newPlace)
{
}

bool MoveCommand::GetChangedAreas(std::vector<const PrintableArea*>& areas) const
{
    // A place without container keeps the box where it is.
    if (!old_.container && !new_.container)
        return ElementCommand::GetChangedAreas(areas);
    for (const Place* place : {&old_, &new_})
        if (place->container)
            areas.push_back(place->container);
    return true;
}

bool MoveCommand::Apply()
{
    // In a group that moves several boxes of one container, the earlier
    // members have shifted this box's list position since the command was
    // built; undo (last member first) must restore the one it has now.
    if (listPositionWhenApplied_ && old_.container) {
        const int index = old_.container->IndexOfElement(GetElement());
        if (index >= 0)
            old_.listPosition = index;
    }
    return MoveBetween(old_, new_);
}

bool MoveCommand::Revert()
{
    return MoveBetween(new_, old_);
}

bool MoveCommand::MoveBetween(const Place& from, const Place& to)
{
    Element* element = GetElement();
    if (to.container != from.container) {
        // Checked before the box leaves: a container that refuses it would
        // delete it.
        if (!from.container || !to.container || !from.container->IsEditable() ||
            !to.container->IsEditable() || from.container->IndexOfElement(element) < 0)
            return false;
        to.container->AddElement(from.container->RemoveElement(element));
    }
    if (to.listPosition != from.listPosition)
        to.container->MoveElement(element, to.listPosition);
    element->SetAngle(to.angle);
    element->SetPosition(to.position);
    element->SetSize(to.size);
    return true;
}
