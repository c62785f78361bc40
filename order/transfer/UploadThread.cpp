/*
 * Opens a local file and sends it through the FTP client, on the caller's thread through Run or on
 * the worker through Transfer.
 */
#include "order/transfer/UploadThread.h"

#include "order/transfer/wxCurlFTP.h"

#include <wx/log.h>
#include <wx/wfstream.h>

UploadThread::UploadThread(wxCurlFTP& client, const wxString& localFile, const wxString& remoteName,
           const TransferEvents& events)
    : TransferThread(client, localFile, events), ftp(client), remoteName(remoteName)
{
}

bool UploadThread::Run(wxCurlFTP& client, const wxString& localFile, const wxString& remoteName)
{
    // Silences the message wxWidgets logs for a file it cannot open; the caller learns of it from
    // the false answer.
    wxLogNull quiet;
    wxFileInputStream in(localFile);
    return in.IsOk() && client.Upload(in, remoteName);
}

bool UploadThread::Transfer()
{
    return Run(ftp, localFile, remoteName);
}
