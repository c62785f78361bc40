// What the three uploads (CurlFileUpload over FTP, CurlHttpFileUpload over an
// HTTP form, CurlSftpFileUpload over SFTP and SCP) have in common: a client
// of the protocol's kit class, built on the folder URL, the user name and
// the password, and one worker of the protocol's thread class at a time.
// Each upload derives with its client and thread class and says only what
// its protocol does otherwise: the proxy (HTTP only), the connection check
// (FTP probes; the others answer true) and the synchronous Upload.
//
// `Thread` is constructed as Thread(client, local path, remote name, events).
#pragma once

#include "transfer/FileUpload.h"
#include "transfer/TransferWorker.h"

#include <memory>

template <class Client, class Thread>
class CurlFileUploadBase : public FileUpload {
public:
    void SetTimeout(unsigned seconds) override { client_.SetTimeout(seconds); }
    // FTP, SFTP and SCP never go through a proxy.
    void SetProxy(const wxString&) override {}
    // Only FTP probes its server before an upload.
    bool CheckConnection() override { return true; }

    bool StartUpload(const wxString& localPath, const wxString& remoteName,
                     wxEvtHandler* receiver, wxEventType finishedType, wxEventType progressType,
                     unsigned scale) override
    {
        const TransferEvents events{receiver, finishedType, progressType, scale};
        return thread_.Start(std::make_unique<Thread>(client_, localPath, remoteName, events));
    }
    bool Wait() override { return thread_.Wait(); }
    bool Cancel() override { return thread_.Cancel(); }
    // No kind holds a session beyond its transfers.
    void Close() override {}

protected:
    CurlFileUploadBase(const wxString& url, const wxString& user, const wxString& password)
        : client_(url, user, password), thread_(client_)
    {
    }

    Client client_;
    TransferWorker thread_; // after the client: it ends before the client goes
};
