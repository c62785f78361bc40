/*
 * Hands the image's data unchanged to TemplateObject and answers Accept with VisitImage, which is
 * how a package walk reaches the image-specific operation.
 */
#include "resources/TemplateImage.h"

#include "resources/TemplateVisitor.h"

wxIMPLEMENT_CLASS(TemplateImage, TemplateObject);

TemplateImage::TemplateImage(const wxString& name, const wxString& displayName, const wxString& description,
                             const wxString& previewImage, uint32_t size, const wxString& hash)
    : TemplateObject(name, displayName, description, previewImage, size, hash)
{
}

void TemplateImage::Accept(TemplateVisitor& visitor)
{
    visitor.VisitImage(*this);
}
