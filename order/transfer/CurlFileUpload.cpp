/*
 * Joins an FTP client and a worker into an upload. Upload runs UploadThread::Run on the calling
 * thread; StartUpload hands the worker an UploadThread that ends in the same function, so both
 * send the file alike.
 */
#include "order/transfer/CurlFileUpload.h"

#include "order/transfer/UploadThread.h"

CurlFileUpload::CurlFileUpload(const wxString& url, const wxString& user, const wxString& password)
    : client(url, user, password), thread(client)
{
}

void CurlFileUpload::SetTimeout(unsigned seconds)
{
    client.SetTimeout(seconds);
}

void CurlFileUpload::SetProxy(const wxString&) {}

bool CurlFileUpload::CheckConnection()
{
    // Unlike the HTTP and SFTP uploads, which answer true at once, this one asks the client.
    return client.Probe();
}

bool CurlFileUpload::Upload(const wxString& localPath, const wxString& remoteName)
{
    return UploadThread::Run(client, localPath, remoteName);
}

bool CurlFileUpload::StartUpload(const wxString& localPath, const wxString& remoteName,
                                 wxEvtHandler* receiver, wxEventType finishedType,
                                 wxEventType progressType, unsigned scale)
{
    const TransferEvents events{receiver, finishedType, progressType, scale};
    return thread.Start(std::make_unique<UploadThread>(client, localPath, remoteName, events));
}

bool CurlFileUpload::Wait()
{
    return thread.Wait();
}

bool CurlFileUpload::Cancel()
{
    return thread.Cancel();
}

// Nothing to do here: the client's destructor frees the libcurl handle.
void CurlFileUpload::Close() {}
