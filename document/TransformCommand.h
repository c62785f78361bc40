// Moves and resizes a box ("Box Verschieben/Größe ändern").
#pragma once

#include "document/ElementCommand.h"

#include <wx/gdicmn.h>

class TransformCommand : public ElementCommand {
public:
    // The box's position and size now are what undo restores.
    TransformCommand(BookDocument* document, Element* element, const wxPoint& newPosition,
                     const wxSize& newSize);
    // For an interactive move or resize, already on the box: built done.
    TransformCommand(BookDocument* document, Element* element, const wxPoint& oldPosition,
                     const wxSize& oldSize, const wxPoint& newPosition, const wxSize& newSize);

protected:
    bool Apply() override;
    bool Revert() override;

private:
    wxPoint oldPosition_;
    wxSize oldSize_;
    wxPoint newPosition_;
    wxSize newSize_;
};
