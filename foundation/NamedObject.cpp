/*
 * Holds two strings; copying starts from a fresh wxObject and assignment leaves the base alone, so
 * only the names ever travel between objects.
 */
#include "foundation/NamedObject.h"

wxIMPLEMENT_ABSTRACT_CLASS(NamedObject, wxObject);

NamedObject::NamedObject(const wxString& name)
    : name_(name), displayName_(name)
{
}

NamedObject::NamedObject(const wxString& name, const wxString& displayName)
    : name_(name), displayName_(displayName)
{
}

NamedObject::NamedObject(const NamedObject& other)
    : wxObject(), name_(other.name_), displayName_(other.displayName_)
{
}

NamedObject& NamedObject::operator=(const NamedObject& other)
{
    name_ = other.name_;
    displayName_ = other.displayName_;
    return *this;
}
