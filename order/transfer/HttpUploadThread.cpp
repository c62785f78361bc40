/*
 * Sends one file as a form post on the worker; TransferThread::Entry calls Transfer and reports
 * its answer.
 */
#include "order/transfer/HttpUploadThread.h"

#include "order/transfer/wxCurlHTTPForm.h"

HttpUploadThread::HttpUploadThread(wxCurlHTTPForm& client, const wxString& localFile,
                                   const wxString& remoteName, const TransferEvents& events)
    : TransferThread(client, localFile, events), form(client), remoteName(remoteName)
{
}

bool HttpUploadThread::Transfer()
{
    bool reset = false;
    // If the file cannot be added, nothing is posted and the transfer counts as failed.
    return form.AddFile(reset, "file", localFile, remoteName) && form.Post();
}
