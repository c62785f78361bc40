// The FTP and FTPS upload of one file to a folder URL, on the caller's thread or
// on a worker (UploadThread). Always binary; folders missing on the server
// are created; never through a proxy.
#pragma once

#include "transfer/CurlFileUploadBase.h"
#include "transfer/UploadThread.h"
#include "transfer/wxCurlFTP.h"

class CurlFileUpload : public CurlFileUploadBase<wxCurlFTP, UploadThread> {
public:
    CurlFileUpload(const wxString& url, const wxString& user, const wxString& password);

    // Logs in and changes into the folder, creating it when missing; the
    // transfers of this object are binary from here on.
    bool CheckConnection() override;
    bool Upload(const wxString& localPath, const wxString& remoteName) override;
};
