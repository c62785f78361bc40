// The HTTP and HTTPS download: a GET of its URL into a local file, on the
// caller's thread or on a worker (DownloadThread). Only http and https URLs
// are followed; a redirect or any status outside 200 to 299 is a failure.
#pragma once

#include "transfer/FileDownload.h"
#include "transfer/TransferWorker.h"
#include "transfer/wxCurlHTTP.h"

class CurlFileDownload : public FileDownload {
public:
    CurlFileDownload(const wxString& url, const wxString& user, const wxString& password);

    void SetTimeout(unsigned seconds) override;
    void SetProxy(const wxString& proxy) override;
    void SetSizeLimit(uint64_t bytes) override;
    void SetTimeLimit(unsigned seconds) override;
    bool Download(const wxString& localPath) override;
    bool StartDownload(const wxString& localPath, wxEvtHandler* receiver,
                       wxEventType finishedType, wxEventType progressType,
                       unsigned scale) override;
    bool Wait() override;
    bool HasTimedOut() const override;
    int GetLocalError() const override;
    bool Cancel() override;

private:
    wxCurlHTTP client_;
    TransferWorker thread_; // after the client: it ends before the client goes
};
