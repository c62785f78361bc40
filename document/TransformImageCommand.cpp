/*
 * Adds the crop width to the position and size that TransformCommand sets, in the same order for
 * do and undo. The base class's steps always answer true, so their result is not checked.
 */
#include "document/TransformImageCommand.h"

#include "model/ImageElement.h"

TransformImageCommand::TransformImageCommand(BookDocument* document, Element* element,
                                             const wxPoint& newPosition, const wxSize& newSize)
    : TransformCommand(document, element, newPosition, newSize), oldCropWidth_(0),
      newCropWidth_(0)
{
}

TransformImageCommand::TransformImageCommand(BookDocument* document, Element* element,
                                             const wxPoint& oldPosition, const wxSize& oldSize,
                                             const wxPoint& newPosition, const wxSize& newSize,
                                             int oldCropWidth, int newCropWidth)
    : TransformCommand(document, element, oldPosition, oldSize, newPosition, newSize),
      oldCropWidth_(oldCropWidth), newCropWidth_(newCropWidth)
{
}

bool TransformImageCommand::Apply()
{
    TransformCommand::Apply();
    SetCropWidth(newCropWidth_);
    return true;
}

bool TransformImageCommand::Revert()
{
    TransformCommand::Revert();
    SetCropWidth(oldCropWidth_);
    return true;
}

void TransformImageCommand::SetCropWidth(int width)
{
    // Tests both widths, not just the one to set: with old 0 and new 300, undo must still set 0 to
    // show the whole width again.
    if (oldCropWidth_ == 0 && newCropWidth_ == 0)
        return;
    // A box of another kind only gets its position and size.
    if (auto* image = dynamic_cast<ImageElement*>(GetElement()))
        image->GetReference().SetCropWidth(width);
}
