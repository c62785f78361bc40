/*
 * Hands the common fields of a page background to TemplateObject and keeps the layout name itself;
 * Accept leads a visitor to VisitBackground, so it gets the concrete type without a cast.
 */
#include "resources/TemplateBackground.h"

#include "resources/TemplateVisitor.h"

wxIMPLEMENT_CLASS(TemplateBackground, TemplateObject);

TemplateBackground::TemplateBackground(const wxString& name, const wxString& displayName, const wxString& description,
                                       const wxString& previewImage, uint32_t size, const wxString& hash,
                                       const wxString& layout)
    : TemplateObject(name, displayName, description, previewImage, size, hash),
      layout_(layout)
{
}

void TemplateBackground::Accept(TemplateVisitor& visitor)
{
    visitor.VisitBackground(*this);
}
