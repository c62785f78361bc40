// Texts and bytes in tests: UTF-8 of a wxString, everything a stream
// delivers, everything written to a memory stream.
#pragma once

#include <wx/mstream.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <cstddef>
#include <string>

namespace fixtures {

// The text's UTF-8 bytes, and the text of UTF-8 bytes.
std::string U8(const wxString& text);
wxString W(const char* utf8);

// Everything the stream delivers until it ends, read in pieces of `chunk`
// bytes (the piece size matters to streams that decode in blocks).
std::string ReadAll(wxInputStream& in, size_t chunk = 4096);

// Everything written to the memory stream so far.
std::string Bytes(const wxMemoryOutputStream& out);

} // namespace fixtures
