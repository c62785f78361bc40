/*
 * Appends the face each visited text box reports missing; a box that reports none adds nothing.
 */
#include "model/BookFontChecker.h"

#include "model/TextElement.h"

BookFontChecker::BookFontChecker(std::vector<wxString>* result) : result_(result) {}

void BookFontChecker::VisitText(TextElement* element)
{
    const wxString& missing = element->GetMissingFace();
    if (!missing.empty())
        result_->push_back(missing);
}
