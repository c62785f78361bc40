// A memory DC for one-colour masks: it starts black (the colour that hides
// the picture) and draws in white (the colour of the shape). Selects no pen
// and no brush at first; pick them with the Select functions.
//
// The device-context drawing cuts its image boxes to their frame shapes
// with an AGG-rasterised mask instead (ImageMasks.h): drawing into 1-bit
// bitmaps through a memory DC is unreliable on Cairo-based toolkits.
#pragma once

#include "render/MemoryDC.h"

class MaskDC : public MemoryDC {
public:
    // Clears the whole bitmap to black.
    explicit MaskDC(wxBitmap* bitmap);
    ~MaskDC() override;

    void SelectWhitePen();
    void SelectBlackPen();
    void SelectWhiteBrush();
    void SelectBlackBrush();

    // Black: the parts of a mask that hide the picture.
    static wxColour GetMaskColour();
    // White: the parts that show it.
    static wxColour GetShapeColour();
};
