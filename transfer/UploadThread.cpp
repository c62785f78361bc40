/*
 * Runs one FTP upload on the worker thread, where Transfer passes on the values kept at
 * construction, or on the caller's thread through the static Run.
 */
#include "transfer/UploadThread.h"

#include "foundation/platform/LocalFile.h"
#include "transfer/wxCurlFTP.h"

// ftp_ keeps the client's own type, because wxCurlBase has no Upload.
UploadThread::UploadThread(wxCurlFTP& client, const wxString& localFile, const wxString& remoteName,
                           const TransferEvents& events)
    : TransferThread(client, localFile, events), ftp_(client), remoteName_(remoteName)
{
}

bool UploadThread::Run(wxCurlFTP& client, const wxString& localFile, const wxString& remoteName)
{
    LocalFile in;
    return in.OpenForReading(localFile) && client.Upload(in, remoteName);
}

bool UploadThread::Transfer()
{
    return Run(ftp_, localFile_, remoteName_);
}
