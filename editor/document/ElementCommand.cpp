/*
 * Keeps the box a command works on and looks up its container on demand; null without a suitable
 * container.
 */
#include "editor/document/ElementCommand.h"

#include "model/ElementContainer.h"

ElementCommand::ElementCommand(const wxString& name, BookDocument* document, Element* element)
    : BookCommand(name, document), element_(element)
{
}

ElementContainer* ElementCommand::GetParent() const
{
    return element_ ? dynamic_cast<ElementContainer*>(element_->GetContainer()) : nullptr;
}
