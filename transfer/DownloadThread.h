// The worker of a background download: GETs the client's base URL into a
// local file.
#pragma once

#include "transfer/TransferThread.h"

class wxCurlHTTP;

class DownloadThread : public TransferThread {
public:
    DownloadThread(wxCurlHTTP& client, const wxString& localFile, const TransferEvents& events);

    // The download itself, also run on the caller's thread by
    // CurlFileDownload::Download. The file is created or truncated; when
    // that fails no request is made. The file is closed before this returns
    // and keeps what arrived, also on failure (then the caller deletes it).
    static bool Run(wxCurlHTTP& client, const wxString& localFile);

private:
    bool Transfer() override;

    wxCurlHTTP& http_;
};
