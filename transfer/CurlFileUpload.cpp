/*
 * Supplies the FTP connection probe and the synchronous upload, both on the client that the base
 * class's worker also uses.
 */
#include "transfer/CurlFileUpload.h"

CurlFileUpload::CurlFileUpload(const wxString& url, const wxString& user, const wxString& password)
    : CurlFileUploadBase(url, user, password)
{
}

bool CurlFileUpload::CheckConnection()
{
    return client_.Probe();
}

bool CurlFileUpload::Upload(const wxString& localPath, const wxString& remoteName)
{
    return UploadThread::Run(client_, localPath, remoteName);
}
