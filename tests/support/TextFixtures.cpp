#include "tests/support/TextFixtures.h"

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

} // namespace fixtures
