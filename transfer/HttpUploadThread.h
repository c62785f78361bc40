// The worker of a background HTTP form upload: posts a local file as the one
// part of a multipart form to the client's base URL.
#pragma once

#include "transfer/TransferThread.h"

class wxCurlHTTPForm;

class HttpUploadThread : public TransferThread {
public:
    HttpUploadThread(wxCurlHTTPForm& client, const wxString& localFile, const wxString& remoteName,
                     const TransferEvents& events);

private:
    // Adds the part (field "file", the file's content, file name =
    // remoteName, "application/octet-stream") to the client's form without
    // clearing it, then posts the form. The answer body is not read.
    bool Transfer() override;

    wxCurlHTTPForm& form_;
    const wxString remoteName_;
};
