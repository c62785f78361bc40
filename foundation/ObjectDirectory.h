// The process-wide tree of named built-in objects, addressed by '/'-separated
// paths "category/name": effects, colour transformations, shapes, gradients,
// calendar styles and work modes are registered at start-up, and book files
// name them. Consumers look objects up by category, name and expected class,
// list every object of a class, or ask under which name an object is
// registered.
//
// The directory never owns what it holds: registrants keep their objects
// alive (in practice for the whole run). Registration happens on the GUI
// thread during start-up; afterwards the tree is only read, which is safe from
// any thread. Registering while another thread reads is not supported.
//
// Paths come from book files: any text is accepted and a path that names
// nothing gives null. Empty parts are dropped, so "/a//b/" is "a/b".
#pragma once

#include "foundation/ObjectVisitor.h"

#include <wx/arrstr.h>
#include <wx/hashmap.h>
#include <wx/object.h>
#include <wx/string.h>

#include <memory>
#include <unordered_map>
#include <vector>

// One level of the tree; keys are single path parts, compared exactly. A
// value that is an ObjectDirectory (or derived) is a sub-directory.
// Destroying a directory frees only its entries, never the objects and never
// nested directories.
class ObjectDirectory : public wxObject {
    wxDECLARE_DYNAMIC_CLASS(ObjectDirectory);

public:
    ObjectDirectory();
    ObjectDirectory(const ObjectDirectory&) = delete;
    ObjectDirectory& operator=(const ObjectDirectory&) = delete;

    // Stores `object` under `key` and returns the previous object (not
    // deleted) or null. A null object removes the key's entry.
    wxObject* Put(const wxString& key, wxObject* object);
    wxObject* Get(const wxString& key) const;
    // The removed object, or null when the key was absent.
    wxObject* Remove(const wxString& key);

    // For each entry, in no particular order: a sub-directory gets
    // EnterDirectory, its own Accept and LeaveDirectory; any other object
    // VisitObject.
    void Accept(ObjectVisitor& visitor);

private:
    std::unordered_map<wxString, wxObject*, wxStringHash, wxStringEqual> entries_;
};

// The path split at '/', empty parts dropped.
wxArrayString SplitObjectPath(const wxString& path);

// The root directory, created on first use (safe when threads race to it)
// and never destroyed.
ObjectDirectory* GetObjectDirectory();

// Registers `object` under `path`, creating the directories on the way, and
// returns the object that was there before (not deleted) or null. Null and
// nothing stored when the path is empty, when a part on the way is a plain
// object, or when the last part is a directory. A null object removes the
// entry.
wxObject* RegisterObject(const wxString& path, wxObject* object);
// The form every registrant uses: RegisterObject(category + "/" + name, object).
wxObject* RegisterObject(const wxString& category, const wxString& name, wxObject* object);

// The object at `path` if it exists, is no directory and is of `classInfo`
// or derived from it; else null (also for null class information).
wxObject* LookupObject(const wxString& path, wxClassInfo* classInfo);
// The form every consumer uses: LookupObject(category + "/" + name, classInfo).
wxObject* LookupObject(const wxString& category, const wxString& name, wxClassInfo* classInfo);

// Typed form: LookupObject<Shape>("shape", name).
template <typename T>
T* LookupObject(const wxString& category, const wxString& name)
{
    return static_cast<T*>(LookupObject(category, name, wxCLASSINFO(T)));
}

// EnterDirectory("", root), the root's Accept, LeaveDirectory("", root).
void VisitObjectDirectory(ObjectVisitor& visitor);

// Every registered object (directories never) of `classInfo` or derived from
// it, in visiting order; empty when there is none. The objects stay with
// their registrants.
std::vector<wxObject*> GetObjectsByType(wxClassInfo* classInfo);

// The key under which `object` is registered (the last path part, e.g.
// "cal1" for "calendar/cal1"), or "none" when it is not registered; book
// files store this text. When the object is registered under several keys
// the last one visited wins. The reference stays valid while the entry
// exists.
const wxString& GetObjectName(const wxObject* object);

// Walks the whole tree; has no effect and writes nothing.
void DumpObjectDirectory();

// A new object of the class named `className`, when wx's class registry
// knows the class, it is `baseClassInfo` or derived from it, and it can be
// created by name; else null. The caller owns the object.
std::unique_ptr<wxObject> CreateObjectOfClass(const wxString& className, wxClassInfo* baseClassInfo);

template <typename T>
std::unique_ptr<T> CreateObjectOfClass(const wxString& className)
{
    return std::unique_ptr<T>(
        static_cast<T*>(CreateObjectOfClass(className, wxCLASSINFO(T)).release()));
}
