// Changes the background colour of a page or the spine ("Hintergrundfarbe
// ändern"). A new colour takes the place of the background picture, so the
// command keeps a copy of the picture and puts it back on undo.
#pragma once

#include "document/ContainerCommand.h"

#include <wx/colour.h>

#include <memory>

class ImageElement;

class BackgroundCommand : public ContainerCommand {
public:
    // The container's colour and picture now are what undo restores.
    BackgroundCommand(BookDocument* document, ElementContainer* container,
                      const wxColour& newColour);
    ~BackgroundCommand() override;

protected:
    // Both answer true also when the container refuses the change.
    bool Apply() override;
    bool Revert() override;

private:
    wxColour oldColour_;
    wxColour newColour_;
    std::unique_ptr<ImageElement> oldBackground_;
};
