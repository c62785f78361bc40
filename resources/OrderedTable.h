// A table of owned records by exact key that remembers the order in which
// keys first arrived: the client's shapes, graphics and countries are offered
// in file order. Putting a known key replaces its record in place.
#pragma once

#include <wx/arrstr.h>
#include <wx/hashmap.h>
#include <wx/string.h>

#include <memory>
#include <unordered_map>

template <typename T>
class OrderedTable {
public:
    // A new key goes to the end of the key list; a known key keeps its
    // position and its earlier record is deleted. A null record is ignored.
    void Put(const wxString& key, std::unique_ptr<T> record)
    {
        if (!record)
            return;
        auto& slot = records_[key];
        if (!slot)
            keys_.Add(key);
        slot = std::move(record);
    }

    // The record under `key`, or null.
    T* Find(const wxString& key) const
    {
        const auto found = records_.find(key);
        return found == records_.end() ? nullptr : found->second.get();
    }

    // The keys in order of first arrival.
    const wxArrayString& GetKeys() const { return keys_; }
    size_t GetCount() const { return keys_.GetCount(); }

private:
    std::unordered_map<wxString, std::unique_ptr<T>, wxStringHash, wxStringEqual> records_;
    wxArrayString keys_;
};
