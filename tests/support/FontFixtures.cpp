/*
 * Reads font files as raw bytes and renames a family inside a copy by patching its naming table in
 * place. RenameFontFamily finds that table through the font's table directory, then runs
 * ReplaceAll over it twice, once with the plain ASCII bytes and once with the form Utf16 builds.
 * No byte moves, so the offsets in the directory stay valid.
 */
#include "tests/support/FontFixtures.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

// Font numbers are big-endian. The caller must make sure that at + 3 lies inside the bytes.
uint32_t ReadU32(const std::vector<unsigned char>& bytes, size_t at)
{
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8
        | uint32_t(bytes[at + 3]);
}

void ReplaceAll(std::vector<unsigned char>& bytes, size_t begin, size_t end,
                const std::vector<unsigned char>& from, const std::vector<unsigned char>& to)
{
    auto it = bytes.begin() + std::ptrdiff_t(begin);
    const auto stop = bytes.begin() + std::ptrdiff_t(end);
    while ((it = std::search(it, stop, from.begin(), from.end())) != stop) {
        std::copy(to.begin(), to.end(), it);
        // Going on behind the new text keeps it from being matched again when `to` contains
        // `from`.
        it += std::ptrdiff_t(to.size());
    }
}

// Big-endian, high byte first: "Ab" becomes 00 41 00 62. The fixed zero byte is right only for
// ASCII.
std::vector<unsigned char> Utf16(const std::string& ascii)
{
    std::vector<unsigned char> result;
    for (char c : ascii) {
        result.push_back(0);
        result.push_back(static_cast<unsigned char>(c));
    }
    return result;
}

} // namespace

wxArrayString Names(std::initializer_list<wxString> names)
{
    wxArrayString result;
    for (const wxString& name : names)
        result.Add(name);
    return result;
}

wxString DejaVuPath(const char* name)
{
    return wxS("/usr/share/fonts/truetype/dejavu/") + wxString::FromUTF8(name);
}

std::vector<unsigned char> ReadFontFile(const wxString& path)
{
    std::ifstream in(path.utf8_str().data(), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

std::vector<unsigned char> RenameFontFamily(const std::vector<unsigned char>& font,
                                            const std::string& from, const std::string& to)
{
    if (font.size() < 12 || from.size() != to.size())
        return {};
    std::vector<unsigned char> result = font;
    const size_t tables = size_t(result[4]) << 8 | result[5];
    // The header takes 12 bytes and each record 16, so record 0 is looked at only when the font
    // has at least 28 bytes.
    for (size_t i = 0; i < tables && 12 + 16 * (i + 1) <= result.size(); ++i) {
        const size_t record = 12 + 16 * i;
        if (std::equal(result.begin() + std::ptrdiff_t(record),
                       result.begin() + std::ptrdiff_t(record + 4), "name")) {
            // A record holds tag, checksum, offset and length, four bytes each; the offset counts
            // from the start of the file.
            const size_t offset = ReadU32(result, record + 8);
            const size_t length = ReadU32(result, record + 12);
            if (offset + length > result.size())
                return {};
            ReplaceAll(result, offset, offset + length,
                       std::vector<unsigned char>(from.begin(), from.end()),
                       std::vector<unsigned char>(to.begin(), to.end()));
            ReplaceAll(result, offset, offset + length, Utf16(from), Utf16(to));
            return result;
        }
    }
    return {};
}
