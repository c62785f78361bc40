/*
 * Sends one file as a form post from the worker thread.
 */
#include "transfer/HttpUploadThread.h"

#include "transfer/wxCurlHTTPForm.h"

HttpUploadThread::HttpUploadThread(wxCurlHTTPForm& client, const wxString& localFile,
                                   const wxString& remoteName, const TransferEvents& events)
    : TransferThread(client, localFile, events), form_(client), remoteName_(remoteName)
{
}

bool HttpUploadThread::Transfer()
{
    bool reset = false;
    // The part must be in the form before it is posted; when AddFile fails, Post is skipped and
    // the transfer counts as failed.
    return form_.AddFile(reset, "file", localFile_, remoteName_) && form_.Post();
}
