#include "foundation/UTF8.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

namespace {

// Texts are decoded straight into a wxString's own storage: wx built on
// std::wstring (as Debian's wx 3.2 is) hands it out through ToStdWstring, and
// the wxString we write to is never const itself. Skipping a copy per text
// takes a third off the XML parser's own cost on a large book file.
static_assert(std::is_same<decltype(std::declval<const wxString&>().ToStdWstring()),
                           const std::wstring&>::value,
              "wxString must keep its text in a std::wstring");

std::wstring& Storage(wxString& text)
{
    return const_cast<std::wstring&>(text.ToStdWstring());
}

constexpr size_t kNotUTF8 = static_cast<size_t>(-1);

// Writes the code points of `length` bytes to `out` (room for `length`
// characters) and returns their count, or kNotUTF8.
size_t Decode(const char* bytes, size_t length, wchar_t* out)
{
    const auto* src = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* const end = src + length;
    wchar_t* dst = out;
    while (src < end) {
        // Most text is ASCII: take eight bytes at a time while it is.
        while (end - src >= 8) {
            uint64_t word;
            std::memcpy(&word, src, sizeof word);
            if ((word & 0x8080808080808080ull) != 0)
                break;
            for (int i = 0; i < 8; ++i)
                dst[i] = static_cast<wchar_t>(src[i]);
            dst += 8;
            src += 8;
        }
        if (src >= end)
            break;
        const unsigned c = *src;
        if (c < 0x80) {
            *dst++ = static_cast<wchar_t>(c);
            ++src;
            continue;
        }
        unsigned need;
        unsigned cp;
        unsigned min;
        if (c >= 0xC2 && c <= 0xDF) {
            need = 1;
            cp = c & 0x1F;
            min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            need = 2;
            cp = c & 0x0F;
            min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            need = 3;
            cp = c & 0x07;
            min = 0x10000;
        } else {
            return kNotUTF8;
        }
        if (static_cast<size_t>(end - src) <= need)
            return kNotUTF8;
        for (unsigned i = 1; i <= need; ++i) {
            const unsigned next = src[i];
            if ((next & 0xC0) != 0x80)
                return kNotUTF8;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return kNotUTF8;
        *dst++ = static_cast<wchar_t>(cp);
        src += need + 1;
    }
    return static_cast<size_t>(dst - out);
}

} // namespace

bool AssignUTF8(wxString& text, const char* bytes, size_t length)
{
    std::wstring& storage = Storage(text);
    // Never more characters than bytes.
    storage.resize(length);
    const size_t count = Decode(bytes, length, &storage[0]);
    if (count == kNotUTF8) {
        storage.clear();
        return false;
    }
    storage.resize(count);
    return true;
}

bool AssignUTF8(wxString& text, const char* bytes)
{
    // Names and attribute values are short and nearly always ASCII: copy
    // those as they come, without measuring them first.
    std::wstring& storage = Storage(text);
    storage.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    for (; *p != 0 && *p < 0x80; ++p)
        storage.push_back(static_cast<wchar_t>(*p));
    if (*p == 0)
        return true;
    return AssignUTF8(text, bytes, std::strlen(bytes));
}

wxString FromUTF8(const char* bytes, int length)
{
    wxString text;
    if (bytes == nullptr)
        return text;
    size_t size;
    if (length < 0) {
        size = std::strlen(bytes);
    } else {
        // Decoding ends at an embedded zero byte, as for a zero-terminated text.
        const void* zero = std::memchr(bytes, 0, static_cast<size_t>(length));
        size = zero ? static_cast<size_t>(static_cast<const char*>(zero) - bytes)
                    : static_cast<size_t>(length);
    }
    AssignUTF8(text, bytes, size);
    return text;
}

std::string ToUTF8(const wxString& text)
{
    return std::string(text.utf8_str().data());
}
