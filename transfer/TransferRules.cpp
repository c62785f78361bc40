/*
 * Stateless helpers that judge response codes and convert proxy and login texts.
 */
#include "transfer/TransferRules.h"

bool IsSuccessResponse(long code)
{
    return code >= 200 && code <= 299;
}

bool IsProbeSuccessResponse(long code)
{
    return code >= 200 && code <= 298;
}

ProxySetting SplitProxyText(const wxString& text)
{
    ProxySetting setting;
    const int colon = text.Find(':', true);
    if (colon == wxNOT_FOUND) {
        setting.host = text;
        return setting;
    }
    setting.host = text.Left(colon);
    for (size_t i = colon + 1; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        // The size test comes before the next digit is added, so a long run of digits cannot
        // overflow: "999999" stops at 99999. A port above 65535 can thus be returned.
        if (c < '0' || c > '9' || setting.port > 65535)
            break;
        setting.port = setting.port * 10 + (c - '0');
    }
    return setting;
}

std::string ToAsciiText(const wxString& text)
{
    std::string ascii;
    ascii.reserve(text.length());
    for (const wxUniChar c : text)
        ascii.push_back(c.IsAscii() ? static_cast<char>(c.GetValue()) : '_');
    return ascii;
}
