// The client's layout templates: reading "layout.xml" into the formats the
// program offers, and its digest, which every book records as the layout
// hash of its configuration.
//
// At start-up, right after the resource store: LoadPageLayouts(1); on null
// the program tells the user to reinstall and ends. Then ComputeLayoutHash()
// for the book factory.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <memory>

class PageLayoutMap;
class wxInputStream;

// Reads the entry "layout.xml" of the resource store's archive at `scale`
// (the program passes 1). Image background paths are resolved against the
// installation folder. Null when the entry is missing or unreadable, on an
// XML error, a root other than "PageLayouts" or when no format is valid; the
// caller owns the map (the book factory keeps it for the whole run).
std::unique_ptr<PageLayoutMap> LoadPageLayouts(uint32_t scale);

// The MD5 of the entry "layout.xml", as 32 lower-case hexadecimal digits;
// the layout hash every book records. "" when the entry cannot be opened.
wxString ComputeLayoutHash();

// Reads a layout file from `stream` (see LayoutParser). Null on an XML
// error, a root other than "PageLayouts" or when no format is valid; never
// throws. Image background paths are resolved against `baseFolder`.
std::unique_ptr<PageLayoutMap> LoadPageLayouts(wxInputStream& stream, uint32_t scale,
                                               const wxString& baseFolder);

// The MD5 of all bytes left in `stream`, as 32 lower-case hexadecimal digits.
wxString ComputeLayoutHash(wxInputStream& stream);
