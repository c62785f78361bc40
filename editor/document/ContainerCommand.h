// A command that changes one page, spine or other box container.
#pragma once

#include "editor/document/BookCommand.h"

class ElementContainer;

class ContainerCommand : public BookCommand {
public:
    // The container is borrowed.
    ContainerCommand(const wxString& name, BookDocument* document, ElementContainer* container);

    ElementContainer* GetContainer() const { return container_; }

private:
    ElementContainer* container_;
};
