// Moves and resizes a picture box whose crop width changed with it (an
// interactive resize that keeps the picture's scale). Crop widths are source
// pixels, 0 for the whole width; with both 0 the crop is left alone.
#pragma once

#include "document/TransformCommand.h"

class TransformImageCommand : public TransformCommand {
public:
    // Built not done; both crop widths 0.
    TransformImageCommand(BookDocument* document, Element* element, const wxPoint& newPosition,
                          const wxSize& newSize);
    // For an interactive move or resize, already on the box: built done.
    TransformImageCommand(BookDocument* document, Element* element, const wxPoint& oldPosition,
                          const wxSize& oldSize, const wxPoint& newPosition,
                          const wxSize& newSize, int oldCropWidth, int newCropWidth);

protected:
    bool Apply() override;
    bool Revert() override;

private:
    void SetCropWidth(int width);

    int oldCropWidth_;
    int newCropWidth_;
};
