/*
 * Reports its container as the changed area; without one it answers false, which means that
 * anything may have changed.
 */
#include "document/ContainerCommand.h"

#include "model/ElementContainer.h"

ContainerCommand::ContainerCommand(const wxString& name, BookDocument* document,
                                   ElementContainer* container)
    : BookCommand(name, document), container_(container)
{
}

bool ContainerCommand::GetChangedAreas(std::vector<const PrintableArea*>& areas) const
{
    if (!container_)
        return false;
    areas.push_back(container_);
    return true;
}
