/*
 * Keeps a book template's layout, cover, page count and detail address beside the fields that
 * TemplateObject stores. Accept leads a visitor to VisitBook, so books are told from other
 * template objects without a cast.
 */
#include "resources/TemplateBook.h"

#include "resources/TemplateVisitor.h"

wxIMPLEMENT_CLASS(TemplateBook, TemplateObject);

TemplateBook::TemplateBook(const wxString& name, const wxString& displayName, const wxString& description,
                           const wxString& previewImage, uint32_t size, const wxString& hash,
                           const wxString& layout, const wxString& cover, uint32_t pageCount,
                           const wxString& detailURL)
    : TemplateObject(name, displayName, description, previewImage, size, hash),
      layout_(layout), cover_(cover), pageCount_(pageCount), detailURL_(detailURL)
{
}

void TemplateBook::Accept(TemplateVisitor& visitor)
{
    visitor.VisitBook(*this);
}
