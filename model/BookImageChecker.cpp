/*
 * Puts the name of each visited picture into at most one list, depending on whether it loads.
 */
#include "model/BookImageChecker.h"

#include "model/ImageElement.h"

BookImageChecker::BookImageChecker(std::vector<wxString>* missing, std::vector<wxString>* changed)
    : missing_(missing), changed_(changed)
{
}

void BookImageChecker::Check(ImageElement* element)
{
    if (element == nullptr || element->IsEmpty())
        return;
    RotatedImageProxy* source = element->GetReference().GetSource();
    if (element->IsComplete()) {
        if (changed_ != nullptr && source->HasChanged()) {
            // The new file may be smaller than the old crop reaches, so the crop is checked here.
            Fit(element);
            changed_->push_back(source->GetFileName());
        }
    } else if (missing_ != nullptr) {
        missing_->push_back(source->GetFileName());
    }
}
