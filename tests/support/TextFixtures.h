// Texts and bytes in tests: UTF-8 of a wxString, everything a stream
// delivers, everything written to a memory stream, a long document made as
// it is read.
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

// `head`, then `count` copies of `unit`, then `tail`, made as they are read,
// so that a document of 64 MiB costs no 64 MiB of memory. Counts what it
// gave, so a test sees how far a reader went.
class RepeatingStream : public wxInputStream {
public:
    RepeatingStream(std::string head, std::string unit, size_t count, std::string tail);

    size_t Delivered() const { return offset_; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override;

private:
    std::string head_;
    std::string unit_;
    size_t fillEnd_;
    std::string tail_;
    size_t offset_ = 0;
};

// A UTF-8 document of the start tags `open`, about `bytes` bytes of text
// ('x') in runs of 8 KiB, each run ended by an empty comment, and the end
// tags `close`: no token is long, yet the innermost element's text is.
RepeatingStream CutTextDocument(const std::string& open, const std::string& close, size_t bytes);

} // namespace fixtures
