// One entry of an item chooser: a label and the owner's untyped client data
// (not owned). ChooserItemList owns its items.
#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

class ChooserItem {
public:
    ChooserItem(const wxString& label, void* clientData);

    wxString label;
    void* clientData;
};

using ChooserItemList = std::vector<std::unique_ptr<ChooserItem>>;
