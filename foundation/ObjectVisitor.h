// Walks the object directory tree (see ObjectDirectory::Accept and
// VisitObjectDirectory). The name passed is the entry's key, the last path
// part, never the full path.
#pragma once

#include <wx/object.h>
#include <wx/string.h>

class ObjectDirectory;

class ObjectVisitor {
public:
    virtual ~ObjectVisitor() = default;

    // Every entry that is not a directory.
    virtual void VisitObject(const wxString& name, wxObject* object) = 0;
    // Before and after the entries of a sub-directory.
    virtual void EnterDirectory(const wxString& /*name*/, ObjectDirectory* /*directory*/) {}
    virtual void LeaveDirectory(const wxString& /*name*/, ObjectDirectory* /*directory*/) {}
};
