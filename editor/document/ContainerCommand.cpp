/*
 * Passes name and document to the base and keeps the borrowed container pointer.
 */
#include "editor/document/ContainerCommand.h"

ContainerCommand::ContainerCommand(const wxString& name, BookDocument* document,
                                   ElementContainer* container)
    : BookCommand(name, document), container_(container)
{
}
