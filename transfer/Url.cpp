/*
 * Splits a URL text into raw pieces, joins pieces back into an encoded address, and decides
 * whether a source URL may be fetched. Parse cuts at the separators and stores what lies between
 * them; ToString puts the separators back and sends each piece through Encode with that piece's
 * own set of kept characters. Encode works on the UTF-8 bytes from ToUtf8. IsAllowedSource looks
 * only at parsed pieces, so it depends on how Parse divides the text.
 */
#include "transfer/Url.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The bytes each part keeps as they are besides the 62 ASCII letters and
// digits; every other byte is written as "%XX".
constexpr const char* kSchemeSet = "+-.";
// Without '/', ':', '?' and '@', a separator inside a host or port stays part of it: "a/b" goes
// out as "a%2Fb".
constexpr const char* kHostSet = "!'()*-._~";
constexpr const char* kPathSet = "!'()*-._~/";
// A whole query keeps '&' and '=' because they already separate its pairs. A single parameter must
// not: there "a&b" becomes "a%26b" and remains one value.
constexpr const char* kQueryTextSet = "!&'()*-.=_~";
constexpr const char* kParameterSet = "*-._";

bool IsAsciiAlnum(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The UTF-8 bytes of `text`. A value UTF-8 cannot carry (a lone surrogate,
// beyond U+10FFFF) goes as U+FFFD: left to the library's converter, it
// would empty the whole text.
std::string ToUtf8(const wxString& text)
{
    std::string bytes;
    bytes.reserve(text.length());
    for (const wxUniChar ch : text) {
        uint32_t c = ch.GetValue();
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            c = 0xFFFD;
        // The size of the value picks one to four bytes. U+20AC takes the three-byte branch: 0xE0
        // | 2, 0x80 | 0x02, 0x80 | 0x2C, giving E2 82 AC.
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (c >> 18));
            bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

// `text` as UTF-8, byte by byte; a parameter's space becomes '+'.
wxString Encode(const wxString& text, const char* keep, bool spaceAsPlus = false)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string utf8 = ToUtf8(text);
    wxString encoded;
    encoded.reserve(utf8.length());
    for (const char byte : utf8) {
        // Plain char may be signed; without the cast a byte from 0x80 up could give a negative
        // index into kHex.
        const unsigned char c = static_cast<unsigned char>(byte);
        // strchr also finds the terminating zero of `keep`, so without the test for 0 a NUL byte
        // would be written raw instead of as "%00".
        if (IsAsciiAlnum(c) || (c != 0 && std::strchr(keep, c) != nullptr)) {
            encoded += static_cast<char>(c);
        } else if (c == ' ' && spaceAsPlus) {
            // No clash with a real '+': kParameterSet lacks it, so that one is written as "%2B".
            encoded += '+';
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

// "127." followed by three more decimal parts of 0 to 255.
bool IsLoopbackAddress(const wxString& host)
{
    if (!host.StartsWith("127."))
        return false;
    int parts = 1;
    int value = -1; // -1: no digit in the current part yet
    for (size_t i = 4; i <= host.length(); ++i) {
        const wxUniChar c = i < host.length() ? host[i] : wxUniChar('.');
        if (c == '.') {
            if (value < 0 || ++parts > 4)
                return false;
            value = -1;
        } else if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value * 10) + static_cast<int>(c - '0');
            // Testing after each digit also keeps `value` from overflowing on a long run of
            // digits: it never exceeds 2559.
            if (value > 255)
                return false;
        } else {
            return false;
        }
    }
    return parts == 4;
}

} // namespace

Url::Url(const wxString& scheme, const wxString& host, const wxString& port, const wxString& path,
         const wxString& query)
    : scheme(scheme), host(host), port(port), path(path), query(query)
{
}

Url::Url(const wxString& text)
{
    Parse(text);
}

void Url::Parse(const wxString& text)
{
    // Old parameters must go too: GetQuery prefers them and would hide the query read here.
    params.clear();
    scheme.clear();
    host.clear();
    port.clear();
    path.clear();
    query.clear();

    // The first ':' ends the scheme whatever follows, so "localhost:80/x" gives the scheme
    // "localhost" and the path "80/x".
    const size_t colon = text.find(':');
    if (colon == wxString::npos)
        return;
    scheme = text.substr(0, colon);
    wxString rest = text.substr(colon + 1);

    if (rest.StartsWith("//")) {
        rest.erase(0, 2);
        const size_t slash = rest.find('/');
        const wxString authority = rest.substr(0, slash);
        const size_t portColon = authority.find(':');
        host = authority.substr(0, portColon);
        if (portColon != wxString::npos)
            port = authority.substr(portColon + 1);
        if (slash == wxString::npos)
            return; // all host and port, a '?' included
        rest.erase(0, slash + 1);
    }

    const size_t question = rest.find('?');
    path = rest.substr(0, question);
    if (question != wxString::npos)
        query = rest.substr(question + 1);
}

wxString Url::ToString() const
{
    wxString text = Encode(scheme, kSchemeSet) + ":";
    if (!host.empty()) {
        text += "//" + Encode(host, kHostSet);
        if (!port.empty())
            text += ":" + Encode(port, kHostSet);
        text += "/";
    }
    wxString encodedPath = Encode(path, kPathSet);
    // Without a host, a path that begins with "//" would read back as one.
    if (host.empty() && encodedPath.StartsWith("//"))
        encodedPath.replace(1, 1, "%2F");
    text += encodedPath;
    const wxString encodedQuery = GetQuery();
    if (!encodedQuery.empty())
        text += "?" + encodedQuery;
    return text;
}

wxString Url::GetQuery() const
{
    if (params.empty())
        return Encode(query, kQueryTextSet);
    wxString text;
    for (const auto& [name, value] : params) {
        if (!text.empty())
            text += "&";
        text += Encode(name, kParameterSet, true) + "=" + Encode(value, kParameterSet, true);
    }
    return text;
}

bool IsAllowedSource(const wxString& url, const wxString& configuredUrl)
{
    const Url source(url);
    if (source.scheme.IsSameAs("https", false))
        return true;
    // An empty host is refused here, since it would equal the empty host of a configured URL that
    // names none.
    if (!source.scheme.IsSameAs("http", false) || source.host.empty())
        return false;
    if (source.host.IsSameAs("localhost", false) || IsLoopbackAddress(source.host))
        return true;
    return source.host.IsSameAs(Url(configuredUrl).host, false);
}
