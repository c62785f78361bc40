/*
 * Packs a kind and a text into one byte block for drag and drop and reads them back. SetContent
 * converts the text to UTF-16 and builds the block; GetKind and GetText first let
 * CheckedTextLength compare the announced length with the real size. Bytes are put together by
 * shifts, so the layout does not depend on the machine's byte order.
 */
#include "document/BookDataObject.h"

#include <cstring>
#include <vector>

namespace {

constexpr size_t kHeaderSize = 8;
constexpr size_t kTrailerSize = 4; // terminator and two unused bytes
constexpr uint32_t kReplacement = 0xFFFD;

uint32_t ReadLE32(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16
           | uint32_t(bytes[3]) << 24;
}

void WriteLE32(unsigned char* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::vector<uint16_t> ToUTF16(const wxString& text)
{
    std::vector<uint16_t> units;
    units.reserve(text.length());
    for (wxUniChar ch : text) {
        uint32_t code = ch.GetValue();
        if (code >= 0x10000 && code <= 0x10FFFF) {
            // Beyond U+FFFF a character takes two units: U+1F600 leaves 0xF600, whose upper bits
            // give 0xD83D and whose lower ten bits give 0xDE00.
            code -= 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + (code & 0x3FF)));
        } else if (code > 0x10FFFF) {
            units.push_back(static_cast<uint16_t>(kReplacement));
        } else {
            units.push_back(static_cast<uint16_t>(code));
        }
    }
    return units;
}

// Unpaired surrogates, which another program may send, become U+FFFD.
wxString FromUTF16LE(const unsigned char* bytes, size_t count)
{
    wxString text;
    text.reserve(count);
    auto unitAt = [bytes](size_t i) { return uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8); };
    for (size_t i = 0; i < count; ++i) {
        const uint32_t unit = unitAt(i);
        // The check of i + 1 keeps a high surrogate at the very end from reading past the text.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < count) {
            const uint32_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low < 0xE000) {
                text += wxUniChar(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                // The low half is used up here; without this step it would come out again as
                // U+FFFD.
                ++i;
                continue;
            }
        }
        const bool surrogate = unit >= 0xD800 && unit < 0xE000;
        text += wxUniChar(surrogate ? kReplacement : unit);
    }
    return text;
}

} // namespace

BookDataObject::BookDataObject() : wxCustomDataObject(GetBookDataFormat()) {}

const wxDataFormat& BookDataObject::GetBookDataFormat()
{
    // Deliberately never freed: drop targets may still refer to it while
    // the process ends.
    static const wxDataFormat* format = new wxDataFormat("de.ostrandt.vellora.data");
    return *format;
}

void BookDataObject::SetContent(int32_t kind, const wxString& text)
{
    const std::vector<uint16_t> units = ToUTF16(text);
    // Three units give 8 + 6 + 4 = 18 bytes.
    const size_t size = kHeaderSize + 2 * units.size() + kTrailerSize;
    auto* block = static_cast<unsigned char*>(Alloc(size));
    // The zeros also serve as the terminator and the two unused bytes, which nothing writes later.
    std::memset(block, 0, size);
    WriteLE32(block, static_cast<uint32_t>(kind));
    WriteLE32(block + 4, static_cast<uint32_t>(units.size()));
    for (size_t i = 0; i < units.size(); ++i) {
        block[kHeaderSize + 2 * i] = static_cast<unsigned char>(units[i]);
        block[kHeaderSize + 2 * i + 1] = static_cast<unsigned char>(units[i] >> 8);
    }
    // The data object owns the block from here on, so it must come from Alloc, the counterpart of
    // the object's own Free.
    TakeData(size, block);
}

int64_t BookDataObject::CheckedTextLength() const
{
    const size_t size = GetSize();
    const auto* bytes = static_cast<const unsigned char*>(GetData());
    if (!bytes || size < kHeaderSize + kTrailerSize)
        return -1;
    // Held in 64 bits so that doubling the largest 32-bit count cannot wrap round and pass the
    // size check. A block longer than needed is accepted.
    const uint64_t count = ReadLE32(bytes + 4);
    if (kHeaderSize + 2 * count + kTrailerSize > size)
        return -1;
    return static_cast<int64_t>(count);
}

int32_t BookDataObject::GetKind() const
{
    if (CheckedTextLength() < 0)
        return 0;
    return static_cast<int32_t>(ReadLE32(static_cast<const unsigned char*>(GetData())));
}

wxString BookDataObject::GetText() const
{
    const int64_t count = CheckedTextLength();
    // Covers both the malformed block (-1) and the valid empty text (0).
    if (count <= 0)
        return wxString();
    const auto* bytes = static_cast<const unsigned char*>(GetData());
    return FromUTF16LE(bytes + kHeaderSize, static_cast<size_t>(count));
}
