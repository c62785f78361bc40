// Archive entries read whole into memory: the form in which the resource
// store hands entries out, so that the caller never shares the archive's
// stream position with another thread.
#pragma once

#include <wx/mstream.h>
#include <wx/string.h>

#include <cstddef>
#include <vector>

class wxZipEntry;
class wxZipInputStream;

namespace detail {
// Holds the bytes, so that they exist before the stream base is built.
struct EntryBytes {
    std::vector<char> bytes;
};
} // namespace detail

// A seekable input stream over bytes it owns.
class EntryDataStream : private detail::EntryBytes, public wxMemoryInputStream {
public:
    explicit EntryDataStream(std::vector<char> data);
};

// Entries are named in the zip's '/' form; a name written on Windows
// ("images\x.png", a font file "extra\x.ttf") names the same entry.
wxString NormalizeEntryName(const wxString& name);

// Positions `zip` on `entry` and reads the entry into `bytes` in blocks of
// 64 KiB until its end or the first read error (damaged data then gives the
// part before the damage). False when the entry cannot be opened or holds
// more than `limit` bytes; `bytes` is then empty.
bool ReadZipEntry(wxZipInputStream& zip, wxZipEntry& entry, size_t limit,
                  std::vector<char>* bytes);
