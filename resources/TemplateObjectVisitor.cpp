/*
 * Funnels the five kind-specific visits into VisitObject, so a finder such as TotalSizeFinder
 * overrides one method. The kinds' headers are needed because each call converts the object to its
 * TemplateObject base.
 */
#include "resources/TemplateObjectVisitor.h"

#include "resources/TemplateBackground.h"
#include "resources/TemplateBook.h"
#include "resources/TemplateGraphic.h"
#include "resources/TemplateImage.h"
#include "resources/TemplateLayout.h"

void TemplateObjectVisitor::VisitBackground(TemplateBackground& background)
{
    VisitObject(background);
}

void TemplateObjectVisitor::VisitBook(TemplateBook& book)
{
    VisitObject(book);
}

void TemplateObjectVisitor::VisitImage(TemplateImage& image)
{
    VisitObject(image);
}

void TemplateObjectVisitor::VisitLayout(TemplateLayout& layout)
{
    VisitObject(layout);
}

void TemplateObjectVisitor::VisitGraphic(TemplateGraphic& graphic)
{
    VisitObject(graphic);
}
