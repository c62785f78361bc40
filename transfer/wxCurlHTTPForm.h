// An HTTP client that posts a multipart form (the order upload to a lab's web
// server). Credentials go out as Basic authentication only, sent with the
// first request.
//
// Use: AddFile for each part (one per upload in this program), then Post.
// The form lives until it is reset or the client goes away.
#pragma once

#include "transfer/wxCurlHTTP.h"

class wxCurlHTTPForm : public wxCurlHTTP {
public:
    wxCurlHTTPForm(const wxString& url, const wxString& user, const wxString& password);
    ~wxCurlHTTPForm() override;

    // Appends one file part: field name, the file's content (read from
    // `localPath` when the form is sent), the announced file name and the
    // type "application/octet-stream". The three texts go out as ASCII with
    // '_' for other characters. With `reset` set the form is emptied first;
    // otherwise earlier parts stay. `code` receives libcurl's result when
    // given. True when the part was added.
    bool AddFile(bool& reset, const wxString& fieldName, const wxString& localPath,
                 const wxString& fileName, CURLcode* code = nullptr);

    // POSTs the form (multipart/form-data) to base URL + relative; true on a
    // 2xx answer, false when the form is empty.
    bool Post(const wxString& relative = wxString());

protected:
    long AuthMethods() const override { return CURLAUTH_BASIC; }

private:
    curl_mime* form_ = nullptr;
};
