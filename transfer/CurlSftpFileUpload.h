// The SFTP and SCP upload (by the URL's scheme) of one file to a folder URL,
// on the caller's thread or on a worker (SftpUploadThread). The server's
// host key must be known (wxCurlSFTP); missing folders are not created;
// never through a proxy.
#pragma once

#include "transfer/CurlFileUploadBase.h"
#include "transfer/SftpUploadThread.h"
#include "transfer/wxCurlSFTP.h"

class CurlSftpFileUpload : public CurlFileUploadBase<wxCurlSFTP, SftpUploadThread> {
public:
    CurlSftpFileUpload(const wxString& url, const wxString& user, const wxString& password);

    bool Upload(const wxString& localPath, const wxString& remoteName) override;
};
