/*
 * Do and undo each copy one of the two owned snapshots onto the target and then announce the
 * change. The target is overwritten in place, not replaced, and the snapshots stay as they are for
 * the next undo or redo.
 */
#include "document/PropertiesCommand.h"

#include "model/Element.h"

PropertiesCommand::PropertiesCommand(BookDocument* document, Element* target,
                                     std::unique_ptr<Element> newSnapshot)
    : ElementCommand(L"Eigenschaften ändern", document, target), old_(target->Clone(nullptr)),
      new_(std::move(newSnapshot))
{
}

PropertiesCommand::PropertiesCommand(BookDocument* document, Element* target,
                                     std::unique_ptr<Element> oldSnapshot,
                                     std::unique_ptr<Element> newSnapshot)
    : ElementCommand(L"Eigenschaften ändern", document, target), old_(std::move(oldSnapshot)),
      new_(std::move(newSnapshot))
{
    MarkDone();
}

// Defined here, where Element is a complete type, because the unique_ptr members need that to
// delete their copies.
PropertiesCommand::~PropertiesCommand() = default;

bool PropertiesCommand::Apply()
{
    GetElement()->CopyFrom(*new_, true);
    NotifyBookChanged();
    return true;
}

bool PropertiesCommand::Revert()
{
    GetElement()->CopyFrom(*old_, true);
    NotifyBookChanged();
    return true;
}
