// The small rules every transfer of the designer and the updater follows:
// which answers count as success, how a proxy setting is split, how texts
// become the ASCII that URLs and logins are sent as.
#pragma once

#include <wx/string.h>

#include <string>

// An HTTP or FTP response code of a finished transfer: 200 to 299.
bool IsSuccessResponse(long code);

// The FTP connection probe's answer: 200 to 298. A final 299 counts as a
// failure there, as it always has for this client.
bool IsProbeSuccessResponse(long code);

// A proxy setting split at its last ':'. The text after it, read as a decimal
// number up to the first non-digit, is the port (0 when it has no digit);
// without a ':' the whole text is the host and the port is 0.
struct ProxySetting {
    wxString host;
    long port = 0;
};
ProxySetting SplitProxyText(const wxString& text);

// The text with every character outside ASCII replaced by '_'.
std::string ToAsciiText(const wxString& text);
