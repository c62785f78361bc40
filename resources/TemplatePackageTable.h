// Template packages by name, owning them, in the order in which each name
// first arrived. Putting a package under a name already present destroys the
// package there and takes its place. Lookups are exact and case-sensitive.
// The list reader fills one; the catalogue keeps one and merges the reader's
// into it.
#pragma once

#include "resources/TemplatePackage.h"

#include <wx/hashmap.h>
#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

class TemplatePackageTable {
public:
    TemplatePackageTable();
    ~TemplatePackageTable();
    TemplatePackageTable(const TemplatePackageTable&) = delete;
    TemplatePackageTable& operator=(const TemplatePackageTable&) = delete;

    // Stores `package` (not null) under its name; returns it.
    TemplatePackage& Put(std::unique_ptr<TemplatePackage> package);
    // The package of exactly that name, or null.
    TemplatePackage* Find(const wxString& name) const;

    size_t GetCount() const { return packages_.size(); }
    bool IsEmpty() const { return packages_.empty(); }
    // `index` below GetCount(), in table order.
    TemplatePackage& operator[](size_t index) const { return *packages_[index]; }

    // Hands every package over in table order and leaves the table empty.
    std::vector<std::unique_ptr<TemplatePackage>> Release();
    void Clear();

private:
    std::vector<std::unique_ptr<TemplatePackage>> packages_;
    std::unordered_map<wxString, size_t, wxStringHash, wxStringEqual> index_;
};
