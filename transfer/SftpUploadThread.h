// The worker of a background SFTP or SCP upload: sends a local file to the
// client's base folder URL + its remote name.
#pragma once

#include "transfer/TransferThread.h"

class wxCurlSFTP;

class SftpUploadThread : public TransferThread {
public:
    SftpUploadThread(wxCurlSFTP& client, const wxString& localFile, const wxString& remoteName,
                     const TransferEvents& events);

    // The upload itself, also run on the caller's thread by
    // CurlSftpFileUpload::Upload. False without a request when the file
    // cannot be opened or is not a regular file.
    static bool Run(wxCurlSFTP& client, const wxString& localFile, const wxString& remoteName);

private:
    bool Transfer() override;

    wxCurlSFTP& sftp_;
    const wxString remoteName_;
};
