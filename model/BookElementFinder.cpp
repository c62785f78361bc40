/*
 * Appends text and photo boxes to one shared list as the walk meets them, each kind behind its own
 * flag set at construction.
 */
#include "model/BookElementFinder.h"

#include "model/ImageElement.h"
#include "model/TextElement.h"

BookElementFinder::BookElementFinder(bool collectTexts, bool collectImages)
    : collectTexts_(collectTexts), collectImages_(collectImages)
{
}

void BookElementFinder::VisitText(TextElement* element)
{
    if (collectTexts_)
        elements_.push_back(element);
}

void BookElementFinder::VisitImage(ImageElement* element)
{
    if (collectImages_)
        elements_.push_back(element);
}
