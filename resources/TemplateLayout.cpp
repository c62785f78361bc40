/*
 * Adds the page layout's name to the common object data and answers Accept with VisitLayout, where
 * MatchingLayoutFinder compares that name exactly, case included.
 */
#include "resources/TemplateLayout.h"

#include "resources/TemplateVisitor.h"

wxIMPLEMENT_CLASS(TemplateLayout, TemplateObject);

TemplateLayout::TemplateLayout(const wxString& name, const wxString& displayName, const wxString& description,
                               const wxString& previewImage, uint32_t size, const wxString& hash,
                               const wxString& layout)
    : TemplateObject(name, displayName, description, previewImage, size, hash),
      layout_(layout)
{
}

void TemplateLayout::Accept(TemplateVisitor& visitor)
{
    visitor.VisitLayout(*this);
}
