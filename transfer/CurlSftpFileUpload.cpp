/*
 * Runs the synchronous upload through the same function as the worker, so both open and send the
 * file alike.
 */
#include "transfer/CurlSftpFileUpload.h"

CurlSftpFileUpload::CurlSftpFileUpload(const wxString& url, const wxString& user,
                                       const wxString& password)
    : CurlFileUploadBase(url, user, password)
{
}

bool CurlSftpFileUpload::Upload(const wxString& localPath, const wxString& remoteName)
{
    return SftpUploadThread::Run(client_, localPath, remoteName);
}
