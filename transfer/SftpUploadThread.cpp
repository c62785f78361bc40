/*
 * Opens a local file and has the client put it under the remote name; the worker's Transfer and
 * the synchronous upload both go through Run.
 */
#include "transfer/SftpUploadThread.h"

#include "foundation/platform/LocalFile.h"
#include "transfer/wxCurlSFTP.h"

SftpUploadThread::SftpUploadThread(wxCurlSFTP& client, const wxString& localFile,
                                   const wxString& remoteName, const TransferEvents& events)
    : TransferThread(client, localFile, events), sftp_(client), remoteName_(remoteName)
{
}

bool SftpUploadThread::Run(wxCurlSFTP& client, const wxString& localFile,
                           const wxString& remoteName)
{
    LocalFile in;
    // The order matters: Put runs only on a file that did open.
    return in.OpenForReading(localFile) && client.Put(in, remoteName);
}

bool SftpUploadThread::Transfer()
{
    return Run(sftp_, localFile_, remoteName_);
}
