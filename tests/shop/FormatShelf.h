// Formats and covers by name for the price-model tests. The model keys its
// tables by name (and shipping by the format's product type), so a bare
// format of the wanted name and type is all a query needs.
#pragma once

#include "resources/Cover.h"
#include "resources/PageLayout.h"

#include <wx/string.h>

#include <map>
#include <memory>
#include <utility>

class FormatShelf {
public:
    // One object per name and type.
    const PageLayout& Layout(const wxString& name, ProductType type = kProductPhotoBook)
    {
        std::unique_ptr<PageLayout>& slot = layouts_[std::make_pair(name, type)];
        if (!slot) {
            PageLayoutFields fields;
            fields.type = type;
            slot = std::make_unique<PageLayout>(name, name, fields);
        }
        return *slot;
    }

    const Cover& CoverNamed(const wxString& name)
    {
        std::unique_ptr<Cover>& slot = covers_[name];
        if (!slot)
            slot = std::make_unique<Cover>(name, name, CoverFields());
        return *slot;
    }

private:
    std::map<std::pair<wxString, ProductType>, std::unique_ptr<PageLayout>> layouts_;
    std::map<wxString, std::unique_ptr<Cover>> covers_;
};
