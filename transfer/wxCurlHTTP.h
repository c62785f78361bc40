// HTTP and HTTPS requests on one base URL: the GET of every download and the
// PUT of a synchronous HTTP upload. Redirects are not followed, so a 3xx
// answer counts as a failure like any code outside 200 to 299.
#pragma once

#include "transfer/wxCurlBase.h"

class LocalFile;

class wxCurlHTTP : public wxCurlBase {
public:
    wxCurlHTTP(const wxString& url, const wxString& user, const wxString& password);

    // Sends later requests through the proxy "host:port" (split at the last
    // ':', see SplitProxyText). An empty text changes nothing; without any
    // proxy set, libcurl follows the proxy variables of the environment.
    void SetProxy(const wxString& proxy);

    // GETs base URL + relative into `out`, the answer body whatever its
    // status. True when the request succeeded with 200 to 299.
    bool Get(LocalFile& out, const wxString& relative = wxString());

    // PUTs the whole of `in`, a regular file, to base URL +
    // relative. True on 200 to 299; false without a request when the size
    // is unknown.
    bool Put(LocalFile& in, const wxString& relative);

protected:
    void SetClassOptions(CURL* handle) override;
    // Basic only for forms; any method libcurl knows otherwise.
    virtual long AuthMethods() const { return CURLAUTH_ANY; }

    // Performs the prepared request; true on a 2xx answer.
    bool PerformHTTP();

private:
    std::string proxyHost_;
    long proxyPort_ = 0;
};
