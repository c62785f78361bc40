// Addresses come from downloaded documents (an update file's source, a
// template package's address): any text parses, and the text written from
// the record is printable ASCII that reads back with the same scheme, host
// and port as encoded, so no part spills into another. Query parameters of
// any text stay one name=value pair.

#include "transfer/Url.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool IsPrintableAscii(const wxString& text)
{
    for (const wxUniChar c : text) {
        if (c.GetValue() < 0x21 || c.GetValue() > 0x7E)
            return false;
    }
    return true;
}

// The text between `prefix` and `suffix` of `written`, which has both.
wxString Between(const wxString& written, const wxString& prefix, const wxString& suffix)
{
    Check(written.StartsWith(prefix) && written.EndsWith(suffix));
    return written.substr(prefix.length(), written.length() - prefix.length() - suffix.length());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    // Valid UTF-8 as such; anything else byte by byte, so the text also
    // holds characters beyond ASCII.
    wxString text = wxString::FromUTF8(bytes, size);
    if (text.empty() && size > 0)
        text = wxString::From8BitData(bytes, size);

    const Url url(text);
    const wxString written = url.ToString();
    Check(IsPrintableAscii(written));

    const Url again(written);
    Check(again.scheme == Between(Url(url.scheme, "", "", "", "").ToString(), "", ":"));
    if (url.host.empty()) {
        Check(again.host.empty() && again.port.empty());
    } else {
        Check(again.host == Between(Url("", url.host, "", "", "").ToString(), "://", "/"));
        const wxString port =
            url.port.empty() ? wxString()
                             : Between(Url("", "h", url.port, "", "").ToString(), "://h:", "/");
        Check(again.port == port);
    }

    Url withParameter(written);
    withParameter.params[text] = text;
    const wxString query = withParameter.GetQuery();
    Check(IsPrintableAscii(query) && query.Freq('=') == 1 && query.Freq('&') == 0);

    // Allowed sources are http or https, whatever the configured URL.
    if (IsAllowedSource(text, written) || IsAllowedSource(text, text)) {
        Check(url.scheme.IsSameAs("http", false) || url.scheme.IsSameAs("https", false));
    }
    return 0;
}
