#include "document/BackgroundCommand.h"

#include "model/ElementContainer.h"
#include "model/ImageElement.h"

BackgroundCommand::BackgroundCommand(BookDocument* document, ElementContainer* container,
                                     const wxColour& newColour)
    : ContainerCommand(L"Hintergrundfarbe ändern", document, container),
      oldColour_(container->GetBackgroundColour()), newColour_(newColour)
{
    std::unique_ptr<Element> copy = container->GetBackgroundElement()->Clone(nullptr);
    oldBackground_.reset(static_cast<ImageElement*>(copy.release()));
}

BackgroundCommand::~BackgroundCommand() = default;

bool BackgroundCommand::Apply()
{
    GetContainer()->SetBackgroundColour(newColour_);
    return true;
}

bool BackgroundCommand::Revert()
{
    ElementContainer* container = GetContainer();
    // Setting a colour removes the picture; a refused change (a container
    // that is not editable) must not take it away either.
    if (container->SetBackgroundColour(oldColour_))
        container->GetBackgroundElement()->CopyFrom(*oldBackground_, true);
    return true;
}
