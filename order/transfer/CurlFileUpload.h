// The FTP and FTPS upload of one file to a folder URL, on the caller's thread or
// on a worker (UploadThread). Always binary; folders missing on the server
// are created; never through a proxy.
#pragma once

#include "order/transfer/FileUpload.h"
#include "order/transfer/TransferWorker.h"
#include "order/transfer/wxCurlFTP.h"

class CurlFileUpload : public FileUpload {
public:
    CurlFileUpload(const wxString& url, const wxString& user, const wxString& password);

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
    wxCurlFTP client;
    TransferWorker thread; // after the client: it ends before the client goes
};
