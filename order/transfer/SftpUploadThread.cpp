/*
 * Opens a local file and puts it through the SFTP client, on the caller's thread through Run or on
 * the worker through Transfer.
 */
#include "order/transfer/SftpUploadThread.h"

#include "order/transfer/wxCurlSFTP.h"

#include <wx/log.h>
#include <wx/wfstream.h>

SftpUploadThread::SftpUploadThread(wxCurlSFTP& client, const wxString& localFile, const wxString& remoteName,
           const TransferEvents& events)
    : TransferThread(client, localFile, events), sftp(client), remoteName(remoteName)
{
}

bool SftpUploadThread::Run(wxCurlSFTP& client, const wxString& localFile, const wxString& remoteName)
{
    // Must stand before the stream: wxWidgets logs an error when a file cannot be opened, and here
    // the return value alone reports it.
    wxLogNull quiet;
    wxFileInputStream in(localFile);
    return in.IsOk() && client.Put(in, remoteName);
}

bool SftpUploadThread::Transfer()
{
    return Run(sftp, localFile, remoteName);
}
