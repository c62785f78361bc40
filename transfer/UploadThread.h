// The worker of a background FTP upload: sends a local file to the client's
// base folder URL + its remote name, creating missing folders on the way.
#pragma once

#include "transfer/TransferThread.h"

class wxCurlFTP;

class UploadThread : public TransferThread {
public:
    UploadThread(wxCurlFTP& client, const wxString& localFile, const wxString& remoteName,
                 const TransferEvents& events);

    // The upload itself, also run on the caller's thread by
    // CurlFileUpload::Upload. False without a request when the file cannot
    // be opened or is not a regular file.
    static bool Run(wxCurlFTP& client, const wxString& localFile, const wxString& remoteName);

private:
    bool Transfer() override;

    wxCurlFTP& ftp_;
    const wxString remoteName_;
};
