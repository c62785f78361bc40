/*
 * Joins an HTTP form client and a worker into an upload. The two ways of sending differ in the
 * request: Upload puts the file as the body, while StartUpload has HttpUploadThread post it as a
 * form.
 */
#include "order/transfer/CurlHttpFileUpload.h"

#include "order/transfer/HttpUploadThread.h"
#include "order/transfer/LocalFile.h"

CurlHttpFileUpload::CurlHttpFileUpload(const wxString& url, const wxString& user,
                                       const wxString& password)
    : client(url, user, password), thread(client)
{
}

void CurlHttpFileUpload::SetTimeout(unsigned seconds)
{
    client.SetTimeout(seconds);
}

void CurlHttpFileUpload::SetProxy(const wxString& proxy)
{
    client.SetProxy(proxy);
}

bool CurlHttpFileUpload::CheckConnection()
{
    // No request is made, so an unreachable server shows only when the upload itself fails.
    return true;
}

bool CurlHttpFileUpload::Upload(const wxString& localPath, const wxString& remoteName)
{
    LocalFile in;
    // The file is opened first, so an unreadable one fails before any request goes out.
    return in.OpenForReading(localPath) && client.Put(in, remoteName);
}

bool CurlHttpFileUpload::StartUpload(const wxString& localPath, const wxString& remoteName,
                                     wxEvtHandler* receiver, wxEventType finishedType,
                                     wxEventType progressType, unsigned scale)
{
    const TransferEvents events{receiver, finishedType, progressType, scale};
    return thread.Start(std::make_unique<HttpUploadThread>(client, localPath, remoteName, events));
}

bool CurlHttpFileUpload::Wait()
{
    return thread.Wait();
}

bool CurlHttpFileUpload::Cancel()
{
    return thread.Cancel();
}

void CurlHttpFileUpload::Close() {}
