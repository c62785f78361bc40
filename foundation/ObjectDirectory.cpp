/*
 * Keeps a tree of hash maps in which a nested ObjectDirectory is a branch and any other object a
 * leaf. Registration and lookup split a path and walk down from the single root; registration
 * creates missing branches, while lookup gives up at the first one it cannot enter. Listing by
 * class and finding an object's name are visitors sent through VisitObjectDirectory, so each call
 * costs a walk over the whole tree. The path functions treat directories as structure: they
 * neither return nor replace one.
 */
#include "foundation/ObjectDirectory.h"

wxIMPLEMENT_DYNAMIC_CLASS(ObjectDirectory, wxObject);

namespace {

const wxString& PathSeparator()
{
    static const wxString separator(wxS("/"));
    return separator;
}

const wxString& NoName()
{
    static const wxString none(wxS("none"));
    return none;
}

// Accepts null, so the result of Get can be passed straight in and a missing entry and a plain
// object both come out as null.
ObjectDirectory* AsDirectory(wxObject* object)
{
    return object && object->IsKindOf(wxCLASSINFO(ObjectDirectory))
        ? static_cast<ObjectDirectory*>(object)
        : nullptr;
}

// Finds the key under which one object is registered; a later match
// replaces an earlier one.
class FindObjectName : public ObjectVisitor {
public:
    explicit FindObjectName(const wxObject* target) : target_(target) {}

    void VisitObject(const wxString& name, wxObject* object) override
    {
        // Keeps the address of the map's own key, not a copy. Nodes of an unordered_map do not
        // move on a rehash, so the pointer outlives this visitor and later insertions.
        if (object == target_)
            found_ = &name;
    }

    const wxString* Found() const { return found_; }

private:
    const wxObject* target_;
    const wxString* found_ = nullptr;
};

class FindObjectsByType : public ObjectVisitor {
public:
    FindObjectsByType(wxClassInfo* classInfo, std::vector<wxObject*>& result)
        : classInfo_(classInfo), result_(result)
    {
    }

    void VisitObject(const wxString&, wxObject* object) override
    {
        // No null check is needed, because Put never stores a null object.
        if (object->IsKindOf(classInfo_))
            result_.push_back(object);
    }

private:
    wxClassInfo* classInfo_;
    std::vector<wxObject*>& result_;
};

// A walk with no visible effect; kept as the place to put a listing while
// debugging the registrations.
class DumpObjects : public ObjectVisitor {
public:
    void VisitObject(const wxString&, wxObject*) override { ++objects_; }
    void EnterDirectory(const wxString&, ObjectDirectory*) override { ++depth_; }
    void LeaveDirectory(const wxString&, ObjectDirectory*) override { --depth_; }

private:
    int objects_ = 0;
    int depth_ = 0;
};

} // namespace

ObjectDirectory::ObjectDirectory()
{
    entries_.reserve(100);
}

wxObject* ObjectDirectory::Put(const wxString& key, wxObject* object)
{
    // Keeps null out of the map, so a null from Get always means that the key is absent.
    if (!object)
        return Remove(key);
    // try_emplace leaves an existing entry untouched, so the old pointer can still be read and
    // returned before it is overwritten.
    auto [it, inserted] = entries_.try_emplace(key, object);
    if (inserted)
        return nullptr;
    wxObject* previous = it->second;
    it->second = object;
    return previous;
}

wxObject* ObjectDirectory::Get(const wxString& key) const
{
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second;
}

wxObject* ObjectDirectory::Remove(const wxString& key)
{
    const auto it = entries_.find(key);
    if (it == entries_.end())
        return nullptr;
    wxObject* previous = it->second;
    entries_.erase(it);
    return previous;
}

void ObjectDirectory::Accept(ObjectVisitor& visitor)
{
    // A visitor must not add or remove entries of the directory being walked: an insertion may
    // rehash the map and invalidate the loop's iterator.
    for (auto& [key, object] : entries_) {
        if (ObjectDirectory* directory = AsDirectory(object)) {
            visitor.EnterDirectory(key, directory);
            directory->Accept(visitor);
            visitor.LeaveDirectory(key, directory);
        } else {
            visitor.VisitObject(key, object);
        }
    }
}

wxArrayString SplitObjectPath(const wxString& path)
{
    wxArrayString parts;
    size_t start = 0;
    // For "/a//b/" the parts found start at 0 (empty), 1 ("a"), 3 (empty), 4 ("b") and 6 (empty);
    // start then becomes 7, past the length of 6, and the loop ends with "a" and "b".
    while (start <= path.length()) {
        size_t end = path.find(PathSeparator(), start);
        if (end == wxString::npos)
            end = path.length();
        if (end > start)
            parts.Add(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

ObjectDirectory* GetObjectDirectory()
{
    // Created once, also when threads race to it, and never destroyed:
    // registered objects may be looked up until the process ends.
    static ObjectDirectory* const root = new ObjectDirectory;
    return root;
}

wxObject* RegisterObject(const wxString& path, wxObject* object)
{
    const wxArrayString parts = SplitObjectPath(path);
    if (parts.empty())
        return nullptr;
    ObjectDirectory* current = GetObjectDirectory();
    // Walks all parts but the last. Once one directory has been created, everything below it is
    // new as well, so a refusal can only happen before the tree has been changed.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        wxObject* entry = current->Get(parts[i]);
        if (!entry) {
            auto* created = new ObjectDirectory;
            current->Put(parts[i], created);
            current = created;
        } else if (ObjectDirectory* directory = AsDirectory(entry)) {
            current = directory;
        } else {
            return nullptr;
        }
    }
    // A directory is never replaced by an object.
    if (AsDirectory(current->Get(parts.back())))
        return nullptr;
    // Null is also the result of a successful first registration, so callers cannot tell it from a
    // refusal by the return value.
    return current->Put(parts.back(), object);
}

wxObject* RegisterObject(const wxString& category, const wxString& name, wxObject* object)
{
    // Joining first and splitting later means that a slash inside either text adds a level, and an
    // empty category drops out.
    return RegisterObject(category + PathSeparator() + name, object);
}

wxObject* LookupObject(const wxString& path, wxClassInfo* classInfo)
{
    if (!classInfo)
        return nullptr;
    const wxArrayString parts = SplitObjectPath(path);
    if (parts.empty())
        return nullptr;
    ObjectDirectory* current = GetObjectDirectory();
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        current = AsDirectory(current->Get(parts[i]));
        if (!current)
            return nullptr;
    }
    wxObject* object = current->Get(parts.back());
    // The class check is what makes the static_cast in the typed LookupObject template valid.
    if (!object || AsDirectory(object) || !object->IsKindOf(classInfo))
        return nullptr;
    return object;
}

wxObject* LookupObject(const wxString& category, const wxString& name, wxClassInfo* classInfo)
{
    return LookupObject(category + PathSeparator() + name, classInfo);
}

void VisitObjectDirectory(ObjectVisitor& visitor)
{
    ObjectDirectory* root = GetObjectDirectory();
    visitor.EnterDirectory(wxString(), root);
    root->Accept(visitor);
    visitor.LeaveDirectory(wxString(), root);
}

std::vector<wxObject*> GetObjectsByType(wxClassInfo* classInfo)
{
    std::vector<wxObject*> objects;
    if (!classInfo)
        return objects;
    FindObjectsByType visitor(classInfo, objects);
    VisitObjectDirectory(visitor);
    return objects;
}

const wxString& GetObjectName(const wxObject* object)
{
    if (!object)
        return NoName();
    FindObjectName visitor(object);
    VisitObjectDirectory(visitor);
    // The reference returned is to the key inside the map or to the static "none", so it does not
    // dangle when the visitor goes.
    return visitor.Found() ? *visitor.Found() : NoName();
}

void DumpObjectDirectory()
{
    DumpObjects visitor;
    VisitObjectDirectory(visitor);
}

std::unique_ptr<wxObject> CreateObjectOfClass(const wxString& className, wxClassInfo* baseClassInfo)
{
    if (!baseClassInfo)
        return nullptr;
    const wxClassInfo* info = wxClassInfo::FindClass(className);
    // Both class tests run before anything is constructed, so an unsuitable name from a file has
    // no side effects; the base check also supports the typed template's static_cast.
    if (!info || !info->IsKindOf(baseClassInfo) || !info->IsDynamic())
        return nullptr;
    return std::unique_ptr<wxObject>(info->CreateObject());
}
