/*
 * Joins an SFTP client and a worker into an upload. The synchronous and the started upload both
 * end in SftpUploadThread::Run, on the calling thread or on the worker, so a change there affects
 * both.
 */
#include "order/transfer/CurlSftpFileUpload.h"

#include "order/transfer/SftpUploadThread.h"

CurlSftpFileUpload::CurlSftpFileUpload(const wxString& url, const wxString& user,
                                       const wxString& password)
    : client(url, user, password), thread(client)
{
}

void CurlSftpFileUpload::SetTimeout(unsigned seconds)
{
    client.SetTimeout(seconds);
}

void CurlSftpFileUpload::SetProxy(const wxString&) {}

bool CurlSftpFileUpload::CheckConnection()
{
    // Answers without contacting the server: a wrong host, login or host key comes to light only
    // as a failed upload.
    return true;
}

bool CurlSftpFileUpload::Upload(const wxString& localPath, const wxString& remoteName)
{
    return SftpUploadThread::Run(client, localPath, remoteName);
}

bool CurlSftpFileUpload::StartUpload(const wxString& localPath, const wxString& remoteName,
                                     wxEvtHandler* receiver, wxEventType finishedType,
                                     wxEventType progressType, unsigned scale)
{
    const TransferEvents events{receiver, finishedType, progressType, scale};
    return thread.Start(std::make_unique<SftpUploadThread>(client, localPath, remoteName, events));
}

bool CurlSftpFileUpload::Wait()
{
    return thread.Wait();
}

bool CurlSftpFileUpload::Cancel()
{
    return thread.Cancel();
}

void CurlSftpFileUpload::Close() {}
