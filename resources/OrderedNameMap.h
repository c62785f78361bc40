// Named objects by their name, remembering the order in which the names first
// came (for layouts: file order). Lookups are exact and case-sensitive.
// Putting an object under a name already present destroys the object stored
// there and keeps the name's place; a new name is appended. Holds the formats
// of a layout file and, inside a format, its covers, content layouts,
// backgrounds and variants.
//
// T needs `const wxString& GetName() const`. Iteration and operator[] go in
// name order and yield `const T&`.
#pragma once

#include "resources/OwnedList.h"

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

struct NameHash {
    size_t operator()(const wxString& name) const
    {
        return std::hash<std::wstring_view>()(std::wstring_view(name.wx_str(), name.length()));
    }
};

template <typename T>
class OrderedNameMap {
public:
    using const_iterator = typename OwnedList<T>::const_iterator;

    OrderedNameMap() = default;
    OrderedNameMap(const OrderedNameMap&) = delete;
    OrderedNameMap& operator=(const OrderedNameMap&) = delete;

    // Stores `object` (not null) under its own name; returns it, still
    // usable for building.
    T& Put(std::unique_ptr<T> object)
    {
        const auto [at, added] = index_.emplace(object->GetName(), items_.GetCount());
        if (added)
            return items_.Add(std::move(object));
        return items_.Replace(at->second, std::move(object));
    }

    // The object stored under `name`, or null.
    const T* Find(const wxString& name) const
    {
        const auto at = index_.find(name);
        return at == index_.end() ? nullptr : &items_[at->second];
    }

    // The object under the first name, or null when the map is empty.
    const T* GetFirst() const { return items_.GetFirst(); }

    size_t GetCount() const { return items_.GetCount(); }
    bool IsEmpty() const { return items_.IsEmpty(); }
    const T& operator[](size_t index) const { return items_[index]; }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    OwnedList<T> items_;
    std::unordered_map<wxString, size_t, NameHash> index_;
};
