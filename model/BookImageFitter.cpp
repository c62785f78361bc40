/*
 * Compares a box's crop with the size of its picture and rewrites the crop only when it passes the
 * right or lower edge.
 */
#include "model/BookImageFitter.h"

#include "foundation/Arithmetic.h"
#include "model/ImageElement.h"
#include "render/RectHelpers.h"

void BookImageFitter::Fit(ImageElement* element)
{
    if (element == nullptr)
        return;
    ImageReference& reference = element->GetReference();
    RotatedImageProxy* source = reference.GetSource();
    if (source == nullptr || !source->IsOk())
        return;
    const wxSize box = element->GetSize();
    const wxSize picture = source->GetSize();
    if (box.x <= 0 || box.y <= 0 || picture.x <= 0 || picture.y <= 0)
        return;
    const wxPoint origin = reference.GetCropOrigin();
    const int cropWidth = reference.GetCropWidth();
    // The crop's height follows from the box's shape: a crop 600 wide for a box of 300 x 200 is
    // 400 high.
    const int cropHeight = MulDivRound(cropWidth, box.y, box.x);
    if (picture.x >= origin.x + cropWidth && picture.y >= origin.y + cropHeight)
        return;
    wxRect fitted;
    FitRect(wxRect(0, 0, box.x, box.y), wxRect(0, 0, picture.x, picture.y), &fitted, 0);
    reference.SetCropOrigin(fitted.GetPosition());
    reference.SetCropWidth(fitted.width);
}
