/*
 * Looks the container up through the box on each call instead of storing it, so the answer changes
 * when the box leaves or enters a container.
 */
#include "document/ElementCommand.h"

#include "model/ElementContainer.h"

ElementCommand::ElementCommand(const wxString& name, BookDocument* document, Element* element)
    : BookCommand(name, document), element_(element)
{
}

bool ElementCommand::GetChangedAreas(std::vector<const PrintableArea*>& areas) const
{
    ElementContainer* parent = GetParent();
    if (!parent)
        return false;
    areas.push_back(parent);
    return true;
}

ElementContainer* ElementCommand::GetParent() const
{
    return element_ ? dynamic_cast<ElementContainer*>(element_->GetContainer()) : nullptr;
}
