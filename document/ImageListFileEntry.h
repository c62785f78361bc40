// One text row of an ImageListBox: a folder or a plain file (a recently
// opened document). The list owns its entries; an entry owns its client data.
#pragma once

#include <wx/clntdata.h>
#include <wx/string.h>

#include <memory>

class ImageListFileEntry {
public:
    ImageListFileEntry(const wxString& key, const wxString& label, int rank, bool folder)
        : label(label), rank(rank), key(key), folder(folder)
    {
    }

    wxString label;
    // Higher ranks sort first.
    int rank = 0;
    std::unique_ptr<wxClientData> clientData;
    // A path or a name: what the list finds and drags entries by.
    wxString key;
    bool folder = false;
};
