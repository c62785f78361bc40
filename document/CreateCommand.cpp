/*
 * Moves one box between the command and its target container, so that exactly one of them owns it
 * at a time.
 */
#include "document/CreateCommand.h"

#include "model/ElementContainer.h"

// The base class is initialised before owned_, so it receives the raw pointer while the parameter
// still holds the box; Revert later finds the box by it.
CreateCommand::CreateCommand(BookDocument* document, std::unique_ptr<Element> element,
                             ElementContainer* target)
    : ElementCommand(L"Box anlegen", document, element.get()), target_(target),
      owned_(std::move(element))
{
}

CreateCommand::~CreateCommand() = default;

bool CreateCommand::GetChangedAreas(std::vector<const PrintableArea*>& areas) const
{
    areas.push_back(target_);
    return true;
}

bool CreateCommand::Apply()
{
    // A container that is not editable would delete the box it refuses.
    if (!owned_ || !target_->IsEditable())
        return false;
    target_->AddElement(std::move(owned_));
    NotifyBookChanged();
    return true;
}

bool CreateCommand::Revert()
{
    std::unique_ptr<Element> box = target_->RemoveElement(GetElement());
    if (!box)
        return false;
    owned_ = std::move(box);
    NotifyBookChanged();
    return true;
}
