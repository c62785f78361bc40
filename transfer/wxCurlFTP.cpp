/*
 * Adds FTP options and two requests to wxCurlBase; each request prepares the handle, performs it
 * and then judges the reply code, stopping at the first step that fails.
 */
#include "transfer/wxCurlFTP.h"

#include "transfer/TransferRules.h"


wxCurlFTP::wxCurlFTP(const wxString& url, const wxString& user, const wxString& password)
    : wxCurlBase(url, user, password, "ftp,ftps")
{
}

void wxCurlFTP::SetClassOptions(CURL* handle)
{
    // An empty text turns proxies off; leaving the option unset would let libcurl read the
    // environment's proxy variables.
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_TRANSFERTEXT, 0L);
    // With RETRY, libcurl tries to enter the folder again even if creating it failed, as when
    // another connection has just made it.
    curl_easy_setopt(handle, CURLOPT_FTP_CREATE_MISSING_DIRS,
                     static_cast<long>(CURLFTP_CREATE_DIR_RETRY));
    curl_easy_setopt(handle, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(handle, CURLOPT_TCP_KEEPIDLE, 60L);
    curl_easy_setopt(handle, CURLOPT_TCP_KEEPINTVL, 60L);
}

bool wxCurlFTP::Probe()
{
    CURL* handle = Prepare(wxString(), Direction::kReceive);
    if (!handle)
        return false;
    curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
    return Perform() && IsProbeSuccessResponse(GetResponseCode());
}

bool wxCurlFTP::Upload(LocalFile& in, const wxString& relative)
{
    return PrepareUpload(in, relative) && Perform() && IsSuccessResponse(GetResponseCode());
}
