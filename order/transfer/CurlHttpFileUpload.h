// The HTTP and HTTPS upload: on a worker, a multipart form post of one file
// part to the URL (HttpUploadThread); synchronously, a PUT of the file to
// URL + remote name. Use one object per file: the form keeps its parts.
#pragma once

#include "order/transfer/FileUpload.h"
#include "order/transfer/TransferWorker.h"
#include "order/transfer/wxCurlHTTPForm.h"

class CurlHttpFileUpload : public FileUpload {
public:
    CurlHttpFileUpload(const wxString& url, const wxString& user, const wxString& password);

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
    wxCurlHTTPForm client;
    TransferWorker thread; // after the client: it ends before the client goes
};
