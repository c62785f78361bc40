// The base of every catalogue and registry object that has a key and a
// user-visible name: shapes, effects, gradients, fonts, layouts, templates,
// countries, user options, export methods and the like. Registrants register
// an object in the object directory under its name.
#pragma once

#include <wx/object.h>
#include <wx/string.h>

class NamedObject : public wxObject {
    wxDECLARE_ABSTRACT_CLASS(NamedObject);

public:
    // The display name equals the name.
    explicit NamedObject(const wxString& name);
    NamedObject(const wxString& name, const wxString& displayName);
    // Copies the two names; wx's reference data is neither used nor copied.
    NamedObject(const NamedObject& other);
    NamedObject& operator=(const NamedObject& other);

    const wxString& GetName() const { return name_; }
    const wxString& GetDisplayName() const { return displayName_; }

private:
    wxString name_;
    wxString displayName_;
};
