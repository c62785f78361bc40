/*
 * Writes the answer of a GET into a local file through one static Run, shared by the worker and
 * the synchronous download.
 */
#include "transfer/DownloadThread.h"

#include "foundation/platform/LocalFile.h"
#include "transfer/wxCurlHTTP.h"

DownloadThread::DownloadThread(wxCurlHTTP& client, const wxString& localFile,
                               const TransferEvents& events)
    : TransferThread(client, localFile, events), http_(client)
{
}

bool DownloadThread::Run(wxCurlHTTP& client, const wxString& localFile)
{
    LocalFile out;
    if (!out.CreateForWriting(localFile)) {
        client.SetLocalError(out.GetError());
        return false;
    }
    const bool received = client.Get(out);
    // Closed after a failed Get too; success needs both results.
    const bool closed = out.Close();
    // A close error is recorded only after a good Get, so it never replaces the error of a failed
    // transfer.
    if (received && !closed)
        client.SetLocalError(out.GetError());
    return received && closed;
}

bool DownloadThread::Transfer()
{
    return Run(http_, localFile_);
}
