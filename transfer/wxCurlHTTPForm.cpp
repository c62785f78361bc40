/*
 * Builds a multipart form part by part with AddFile and sends it with Post. The form belongs to
 * this object and outlives a request, so it can be posted again until it is replaced.
 */
#include "transfer/wxCurlHTTPForm.h"

#include "transfer/TransferRules.h"

wxCurlHTTPForm::wxCurlHTTPForm(const wxString& url, const wxString& user,
                               const wxString& password)
    : wxCurlHTTP(url, user, password)
{
}

wxCurlHTTPForm::~wxCurlHTTPForm()
{
    // Runs before the base destructor cleans up the handle the form was made for; a null form is
    // fine.
    curl_mime_free(form_);
}

bool wxCurlHTTPForm::AddFile(bool& reset, const wxString& fieldName, const wxString& localPath,
                             const wxString& fileName, CURLcode* code)
{
    if (reset) {
        curl_mime_free(form_);
        form_ = nullptr;
    }
    // Stays the result when there is no handle, form or new part.
    CURLcode result = CURLE_FAILED_INIT;
    if (!form_ && GetHandle())
        form_ = curl_mime_init(GetHandle());
    if (curl_mimepart* part = form_ ? curl_mime_addpart(form_) : nullptr) {
        result = curl_mime_name(part, ToAsciiText(fieldName).c_str());
        if (result == CURLE_OK)
            result = curl_mime_filedata(part, ToAsciiText(localPath).c_str());
        // Must follow curl_mime_filedata, which sets the sent name to the local file's base name.
        if (result == CURLE_OK)
            result = curl_mime_filename(part, ToAsciiText(fileName).c_str());
        if (result == CURLE_OK)
            result = curl_mime_type(part, "application/octet-stream");
    }
    if (code)
        *code = result;
    return result == CURLE_OK;
}

bool wxCurlHTTPForm::Post(const wxString& relative)
{
    if (!form_)
        return false;
    CURL* handle = Prepare(relative, Direction::kSend);
    if (!handle)
        return false;
    // Set after Prepare, whose reset would clear it.
    curl_easy_setopt(handle, CURLOPT_MIMEPOST, form_);
    return PerformHTTP();
}
