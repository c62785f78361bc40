/*
 * Adds proxy, login methods and the 2xx check to wxCurlBase's requests. SetProxy only stores its
 * values; Prepare calls SetClassOptions after each handle reset, which applies them again.
 */
#include "transfer/wxCurlHTTP.h"

#include "transfer/TransferRules.h"


wxCurlHTTP::wxCurlHTTP(const wxString& url, const wxString& user, const wxString& password)
    : wxCurlBase(url, user, password, "http,https")
{
}

void wxCurlHTTP::SetProxy(const wxString& proxy)
{
    if (proxy.empty())
        return;
    const ProxySetting setting = SplitProxyText(proxy);
    proxyHost_ = ToAsciiText(setting.host);
    proxyPort_ = setting.port;
}

void wxCurlHTTP::SetClassOptions(CURL* handle)
{
    // AuthMethods is virtual, so a derived client can narrow the choice without repeating these
    // options.
    curl_easy_setopt(handle, CURLOPT_HTTPAUTH, AuthMethods());
    if (!proxyHost_.empty()) {
        curl_easy_setopt(handle, CURLOPT_PROXY, proxyHost_.c_str());
        // With port 0 the option is left out and libcurl picks the proxy port itself.
        if (proxyPort_ > 0)
            curl_easy_setopt(handle, CURLOPT_PROXYPORT, proxyPort_);
    }
}

bool wxCurlHTTP::PerformHTTP()
{
    return Perform() && IsSuccessResponse(GetResponseCode());
}

bool wxCurlHTTP::Get(LocalFile& out, const wxString& relative)
{
    CURL* handle = PrepareDownload(out, relative);
    if (!handle)
        return false;
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    return PerformHTTP();
}

bool wxCurlHTTP::Put(LocalFile& in, const wxString& relative)
{
    // For an HTTP URL, the upload option set by PrepareUpload already makes libcurl send a PUT.
    return PrepareUpload(in, relative) && PerformHTTP();
}
