/*
 * Hands the graphic's data unchanged to TemplateObject and answers Accept with VisitGraphic, so a
 * visitor can tell graphics from the other kinds without a cast.
 */
#include "resources/TemplateGraphic.h"

#include "resources/TemplateVisitor.h"

wxIMPLEMENT_CLASS(TemplateGraphic, TemplateObject);

TemplateGraphic::TemplateGraphic(const wxString& name, const wxString& displayName, const wxString& description,
                                 const wxString& previewImage, uint32_t size, const wxString& hash)
    : TemplateObject(name, displayName, description, previewImage, size, hash)
{
}

void TemplateGraphic::Accept(TemplateVisitor& visitor)
{
    visitor.VisitGraphic(*this);
}
