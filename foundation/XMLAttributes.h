// Looking up an attribute in the list a reader's StartElement receives
// (name, value, name, value, ... in start-tag order).
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>

// The value of the named attribute, or null when the tag has none. Names
// compare exactly; the first of repeated names wins.
inline const wxString* FindAttributeValue(const wxArrayString& attributes, const wchar_t* name)
{
    for (size_t i = 0; i + 1 < attributes.GetCount(); i += 2) {
        if (attributes[i] == name)
            return &attributes[i + 1];
    }
    return nullptr;
}
