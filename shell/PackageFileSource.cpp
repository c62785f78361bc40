#include "shell/PackageFileSource.h"

#include "resources/Mandant.h"
#include "resources/ResourceStore.h"

#include <string>

namespace {

int HexValue(char v)
{
    if (v >= '0' && v <= '9')
        return v - '0';
    if (v >= 'a' && v <= 'f')
        return v - 'a' + 10;
    if (v >= 'A' && v <= 'F')
        return v - 'A' + 10;
    return -1;
}

// "%XX" escapes become their bytes, read as UTF-8 with the rest; a '%' that
// starts no escape stays as it is. Bytes that are no UTF-8 leave the text
// as it was.
wxString DecodePercentEscapes(const wxString& text)
{
    std::string bytes;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const std::string source(utf8.data(), utf8.length());
    for (size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '%' && i + 2 < source.size()) {
            const int high = HexValue(source[i + 1]);
            const int low = HexValue(source[i + 2]);
            if (high >= 0 && low >= 0) {
                bytes += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        bytes += source[i];
    }
    const wxString decoded = wxString::FromUTF8(bytes.data(), bytes.size());
    return decoded.empty() && !bytes.empty() ? text : decoded;
}

} // namespace

bool IsPackageSourceAllowed(const wxString& baseURL)
{
    const Mandant* mandant = ResourceStore::GetMandant();
    return IsAllowedSource(baseURL, mandant ? mandant->GetTemplateURL() : wxString());
}

Url MakePackageFileUrl(const wxString& baseURL, const wxString& fileName)
{
    Url url(baseURL);
    url.path = DecodePercentEscapes(url.path);
    if (!url.path.empty() && !url.path.EndsWith("/"))
        url.path += '/';
    url.path += fileName;
    return url;
}
