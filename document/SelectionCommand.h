// Records a change of the editor's selection as an undo step ("Auswahl
// ändern"): with clears false the command's boxes become the selection
// (undo empties it); with clears true the selection is emptied (undo selects
// the boxes again). It touches only the list; the views repaint because the
// processor updates them after every command.
//
// Use: make it with the editor's selection list, AddElement each box, submit.
#pragma once

#include "document/Command.h"

#include <vector>

class Element;

// The editor's selection: boxes borrowed from their containers.
using ElementSelection = std::vector<Element*>;

class SelectionCommand : public Command {
public:
    // The selection list is borrowed and must outlive the command.
    SelectionCommand(ElementSelection* selection, bool clears);

    void AddElement(Element* element) { elements_.push_back(element); }
    // None: the book's drawing stays as it was.
    bool GetChangedAreas(std::vector<const PrintableArea*>& areas) const override;

protected:
    bool Apply() override;
    bool Revert() override;

private:
    // Empties the selection and, when `fill`, puts the command's boxes in.
    void Select(bool fill);

    ElementSelection* selection_;
    ElementSelection elements_;
    bool clears_;
};
