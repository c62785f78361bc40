/*
 * Adds to the shared upload base a proxy that reaches the client and a synchronous upload by PUT.
 */
#include "transfer/CurlHttpFileUpload.h"

#include "foundation/platform/LocalFile.h"

CurlHttpFileUpload::CurlHttpFileUpload(const wxString& url, const wxString& user,
                                       const wxString& password)
    : CurlFileUploadBase(url, user, password)
{
}

void CurlHttpFileUpload::SetProxy(const wxString& proxy)
{
    client_.SetProxy(proxy);
}

bool CurlHttpFileUpload::Upload(const wxString& localPath, const wxString& remoteName)
{
    LocalFile in;
    // A file that cannot be opened gives false before any request is made.
    return in.OpenForReading(localPath) && client_.Put(in, remoteName);
}
