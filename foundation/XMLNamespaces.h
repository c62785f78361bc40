// The one namespace base of every XML document this program writes. Each
// file kind appends its own path ("/schema/vellora/customer", ".../book",
// ".../pref", ".../order2ext", ".../update", ".../template") and writes the
// result as the root's "xmlns". The base must stay stable across versions;
// readers never check it, so files from other versions read the same.
#pragma once

#include <wx/string.h>

inline constexpr wchar_t kXMLNamespaceBase[] = L"http://www.vellora.example";

// kXMLNamespaceBase followed by `path`, which starts with '/'.
inline wxString MakeXMLNamespace(const wchar_t* path)
{
    return wxString(kXMLNamespaceBase) + path;
}
