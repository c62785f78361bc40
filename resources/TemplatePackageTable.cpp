/*
 * Keeps an owning list and a name-to-position index in step; a stored position stays right because
 * packages are only appended, replaced in place or dropped all together.
 */
#include "resources/TemplatePackageTable.h"

TemplatePackageTable::TemplatePackageTable() = default;

TemplatePackageTable::~TemplatePackageTable() = default;

TemplatePackage& TemplatePackageTable::Put(std::unique_ptr<TemplatePackage> package)
{
    // The name is read before the package moves, and size() is the slot a new name gets: 2 when
    // two are held.
    const auto [at, added] = index_.emplace(package->GetName(), packages_.size());
    if (added) {
        packages_.push_back(std::move(package));
        return *packages_.back();
    }
    packages_[at->second] = std::move(package);
    return *packages_[at->second];
}

TemplatePackage* TemplatePackageTable::Find(const wxString& name) const
{
    const auto at = index_.find(name);
    return at == index_.end() ? nullptr : packages_[at->second].get();
}

std::vector<std::unique_ptr<TemplatePackage>> TemplatePackageTable::Release()
{
    index_.clear();
    std::vector<std::unique_ptr<TemplatePackage>> packages;
    packages.swap(packages_);
    return packages;
}

void TemplatePackageTable::Clear()
{
    index_.clear();
    packages_.clear();
}
