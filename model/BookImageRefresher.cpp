/*
 * Has each box that holds a picture update its known file time; empty boxes are skipped.
 */
#include "model/BookImageRefresher.h"

#include "model/ImageElement.h"

void BookImageRefresher::VisitImage(ImageElement* element)
{
    if (element != nullptr && !element->IsEmpty())
        element->GetReference().GetSource()->UpdateModificationTime();
}
