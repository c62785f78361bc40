/*
 * Converts between wx strings, streams and plain byte strings, and produces long input on demand.
 * RepeatingStream keeps one copy each of head, unit and tail and works out from its offset which
 * of them the next bytes come from.
 */
#include "tests/support/TextFixtures.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace fixtures {

std::string U8(const wxString& text)
{
    return std::string(text.utf8_str().data());
}

wxString W(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

std::string ReadAll(wxInputStream& in, size_t chunk)
{
    std::string result;
    std::vector<char> buffer(chunk);
    // LastRead tells how much of the buffer is valid; the last piece is usually shorter than the
    // chunk.
    while (in.Read(buffer.data(), chunk).LastRead() > 0)
        result.append(buffer.data(), in.LastRead());
    return result;
}

std::string Bytes(const wxMemoryOutputStream& out)
{
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The sizes are taken from the members because the parameters have already been moved from; this
// relies on head_ and unit_ being declared before fillEnd_. An empty unit leaves no fill, so
// OnSysRead never divides by its zero size.
RepeatingStream::RepeatingStream(std::string head, std::string unit, size_t count,
                                 std::string tail)
    : head_(std::move(head)), unit_(std::move(unit)),
      fillEnd_(head_.size() + (unit_.empty() ? 0 : unit_.size() * count)), tail_(std::move(tail))
{
}

size_t RepeatingStream::OnSysRead(void* buffer, size_t size)
{
    char* out = static_cast<char*>(buffer);
    const size_t start = offset_;
    const size_t end = fillEnd_ + tail_.size();
    while (offset_ < end && offset_ - start < size) {
        const size_t room = size - (offset_ - start);
        const char* from;
        size_t n;
        if (offset_ < head_.size()) {
            from = head_.data() + offset_;
            n = head_.size() - offset_;
        } else if (offset_ < fillEnd_) {
            // With head "ab", unit "xyz" and count 2, fillEnd_ is 8; offset 6 gives inUnit 1, so
            // copying goes on at "yz".
            const size_t inUnit = (offset_ - head_.size()) % unit_.size();
            from = unit_.data() + inUnit;
            n = std::min(unit_.size() - inUnit, fillEnd_ - offset_);
        } else {
            from = tail_.data() + (offset_ - fillEnd_);
            n = end - offset_;
        }
        n = std::min(n, room);
        std::memcpy(out + (offset_ - start), from, n);
        offset_ += n;
    }
    // The end is reported only when nothing was delivered; a short last read still counts as a
    // success.
    if (offset_ == start)
        m_lasterror = wxSTREAM_EOF;
    return offset_ - start;
}

RepeatingStream CutTextDocument(const std::string& open, const std::string& close, size_t bytes)
{
    // The division rounds down: 65536 bytes give 8 runs, 8191 give none. Each run adds 7 bytes for
    // its comment.
    return RepeatingStream("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + open,
                           std::string(8192, 'x') + "<!---->", bytes / 8192, close + "\n");
}

} // namespace fixtures
