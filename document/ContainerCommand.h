// A command that changes one page, spine or other box container.
#pragma once

#include "document/BookCommand.h"

class ElementContainer;

class ContainerCommand : public BookCommand {
public:
    // The container is borrowed.
    ContainerCommand(const wxString& name, BookDocument* document, ElementContainer* container);

    ElementContainer* GetContainer() const { return container_; }
    // The container.
    bool GetChangedAreas(std::vector<const PrintableArea*>& areas) const override;

private:
    ElementContainer* container_;
};
