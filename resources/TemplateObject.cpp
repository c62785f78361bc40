/*
 * Stores the data common to the object kinds; the package pointer starts null and is set when a
 * package's Add method takes the object over.
 */
#include "resources/TemplateObject.h"

wxIMPLEMENT_ABSTRACT_CLASS(TemplateObject, NamedObject);

TemplateObject::TemplateObject(const wxString& name, const wxString& displayName,
                               const wxString& description, const wxString& previewImage,
                               uint32_t size, const wxString& hash)
    : NamedObject(name, displayName), description_(description), previewImage_(previewImage),
      size_(size), hash_(hash)
{
}

TemplateObject::~TemplateObject() = default;
