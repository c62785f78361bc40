// The HTTP and HTTPS upload: on a worker, a multipart form post of one file
// part to the URL (HttpUploadThread); synchronously, a PUT of the file to
// URL + remote name. Use one object per file: the form keeps its parts.
#pragma once

#include "transfer/CurlFileUploadBase.h"
#include "transfer/HttpUploadThread.h"
#include "transfer/wxCurlHTTPForm.h"

class CurlHttpFileUpload : public CurlFileUploadBase<wxCurlHTTPForm, HttpUploadThread> {
public:
    CurlHttpFileUpload(const wxString& url, const wxString& user, const wxString& password);

    void SetProxy(const wxString& proxy) override;
    bool Upload(const wxString& localPath, const wxString& remoteName) override;
};
