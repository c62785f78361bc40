/*
 * Stores position and size from before and after the change as absolute values, so do and undo
 * simply set one pair and do not depend on what the box has at that moment.
 */
#include "document/TransformCommand.h"

#include "model/Element.h"

// The old values are read here, so the command must be built before the box is changed.
TransformCommand::TransformCommand(BookDocument* document, Element* element,
                                   const wxPoint& newPosition, const wxSize& newSize)
    : ElementCommand(L"Box Verschieben/Größe ändern", document, element),
      oldPosition_(element->GetPosition()), oldSize_(element->GetSize()),
      newPosition_(newPosition), newSize_(newSize)
{
}

TransformCommand::TransformCommand(BookDocument* document, Element* element,
                                   const wxPoint& oldPosition, const wxSize& oldSize,
                                   const wxPoint& newPosition, const wxSize& newSize)
    : ElementCommand(L"Box Verschieben/Größe ändern", document, element),
      oldPosition_(oldPosition), oldSize_(oldSize), newPosition_(newPosition), newSize_(newSize)
{
    // The box already has the new values.
    MarkDone();
}

bool TransformCommand::Apply()
{
    GetElement()->SetPosition(newPosition_);
    GetElement()->SetSize(newSize_);
    return true;
}

bool TransformCommand::Revert()
{
    GetElement()->SetPosition(oldPosition_);
    GetElement()->SetSize(oldSize_);
    return true;
}
