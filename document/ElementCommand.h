// A command that changes one box. Whether the command owns the box at times
// (while it is out of the book) is each subclass's business.
#pragma once

#include "document/BookCommand.h"

class Element;
class ElementContainer;

class ElementCommand : public BookCommand {
public:
    ElementCommand(const wxString& name, BookDocument* document, Element* element);

    Element* GetElement() const { return element_; }
    // The container that holds the box now; false when it is in none.
    bool GetChangedAreas(std::vector<const PrintableArea*>& areas) const override;

protected:
    // The container that holds the box now, or null.
    ElementContainer* GetParent() const;

private:
    Element* element_;
};
