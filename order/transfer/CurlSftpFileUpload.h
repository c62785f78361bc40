// The SFTP and SCP upload (by the URL's scheme) of one file to a folder URL,
// on the caller's thread or on a worker (SftpUploadThread). The server's
// host key must be known (wxCurlSFTP); missing folders are not created;
// never through a proxy.
#pragma once

#include "order/transfer/FileUpload.h"
#include "order/transfer/TransferWorker.h"
#include "order/transfer/wxCurlSFTP.h"

class CurlSftpFileUpload : public FileUpload {
public:
    CurlSftpFileUpload(const wxString& url, const wxString& user, const wxString& password);

    void SetTimeout(unsigned seconds) override;
    void SetProxy(const wxString& proxy) override;
    bool CheckConnection() override;
    bool Upload(const wxString& localPath, const wxString& remoteName) override;
    bool StartUpload(const wxString& localPath, const wxString& remoteName,
                     wxEvtHandler* receiver, wxEventType finishedType, wxEventType progressType,
                     unsigned scale) override;
    bool Wait() override;
    bool Cancel() override;
    void Close() override;

private:
    wxCurlSFTP client;
    TransferWorker thread; // after the client: it ends before the client goes
};
