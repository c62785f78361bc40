/*
 * Appends the name of each visited picture that loads, and passes over empty boxes and pictures
 * that don't.
 */
#include "model/BookImageFinder.h"

#include "model/ImageElement.h"

BookImageFinder::BookImageFinder(std::vector<wxString>* result) : result_(result) {}

void BookImageFinder::VisitImage(ImageElement* element)
{
    if (element != nullptr && !element->IsEmpty() && element->IsComplete())
        result_->push_back(element->GetReference().GetSource()->GetName());
}
