/*
 * Turns the bytes of an origin file into a client id and an origin code. ReadOriginFile loads the
 * file under a size limit and hands the bytes to ParseOriginText, which decodes them and takes two
 * words in turn. Decoding problems need no error path of their own: they yield empty text, which
 * has no words and so fails the final check.
 */
#include "resources/OriginFile.h"

#include "foundation/UTF8.h"

#include <wx/strconv.h>

#include <cstdio>
#include <limits>
#include <memory>

namespace {

constexpr size_t kMaxOriginFileBytes = 64 * 1024;
constexpr size_t kMaxOriginLength = 31;

// The length is passed in because some marks contain zero bytes, at which a C string would end.
bool StartsWith(const std::string& bytes, const char* mark, size_t length)
{
    return bytes.size() >= length && bytes.compare(0, length, mark, length) == 0;
}

wxString Decode(const std::string& bytes, wxMBConv& conv, size_t markLength)
{
    const std::string body = bytes.substr(markLength);
    const wxWCharBuffer wide = conv.cMB2WC(body.data(), body.size(), nullptr);
    // A failed conversion gives a null buffer, passed on as empty text.
    return wide.data() == nullptr ? wxString() : wxString(wide);
}

// Never the C library's locale converter: the mark decides, else UTF-8.
wxString DecodeText(const std::string& bytes)
{
    // UTF-32LE before UTF-16LE: its mark starts with the same two bytes.
    if (StartsWith(bytes, "\xFF\xFE\0\0", 4)) {
        wxMBConvUTF32LE conv;
        return Decode(bytes, conv, 4);
    }
    if (StartsWith(bytes, "\0\0\xFE\xFF", 4)) {
        wxMBConvUTF32BE conv;
        return Decode(bytes, conv, 4);
    }
    if (StartsWith(bytes, "\xFF\xFE", 2)) {
        wxMBConvUTF16LE conv;
        return Decode(bytes, conv, 2);
    }
    if (StartsWith(bytes, "\xFE\xFF", 2)) {
        wxMBConvUTF16BE conv;
        return Decode(bytes, conv, 2);
    }
    const size_t mark = StartsWith(bytes, "\xEF\xBB\xBF", 3) ? 3 : 0;
    // FromUTF8 takes its length as an int, so a longer input is refused before the cast could
    // overflow.
    if (bytes.size() - mark > size_t(std::numeric_limits<int>::max()))
        return wxString();
    return FromUTF8(bytes.data() + mark, int(bytes.size() - mark));
}

bool IsWordBreak(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The next word at or after `position`, which moves past it.
wxString NextWord(const wxString& text, size_t& position)
{
    // At the end of the text both loops stop at once and the word is empty.
    while (position < text.length() && IsWordBreak(text[position]))
        ++position;
    const size_t start = position;
    while (position < text.length() && !IsWordBreak(text[position]))
        ++position;
    return text.substr(start, position - start);
}

// The word's leading decimal digits; 0 without any, or beyond 32 bits.
uint32_t LeadingNumber(const wxString& word)
{
    uint64_t value = 0;
    for (const wxUniChar c : word) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + uint64_t(c - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the word is.
        // "12ab" gives 12, "4294967295" is kept, "4294967296" gives 0.
        if (value > std::numeric_limits<uint32_t>::max())
            return 0;
    }
    return uint32_t(value);
}

} // namespace

bool ParseOriginText(const std::string& bytes, uint32_t* id, wxString* origin)
{
    const wxString text = DecodeText(bytes);
    size_t position = 0;
    const uint32_t number = LeadingNumber(NextWord(text, position));
    const wxString word = NextWord(text, position);
    // A number of 0 also stands for a missing or too large id. Words after the second are ignored:
    // "12 AB rest" gives 12 and "AB".
    if (number == 0 || word.empty() || word.length() > kMaxOriginLength)
        return false;
    *id = number;
    *origin = word;
    return true;
}

bool ReadOriginFile(const wxString& path, uint32_t* id, wxString* origin)
{
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.utf8_str(), "rb"),
                                                      &std::fclose);
    if (!file)
        return false;
    // One byte more than allowed is requested, so a count of 65537 reveals an oversized file
    // without asking for its size.
    std::string bytes(kMaxOriginFileBytes + 1, '\0');
    const size_t count = std::fread(&bytes[0], 1, bytes.size(), file.get());
    if (count > kMaxOriginFileBytes || std::ferror(file.get()))
        return false;
    bytes.resize(count);
    return ParseOriginText(bytes, id, origin);
}
