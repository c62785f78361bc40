/*
 * Prepares the process for transfers and builds the transfer object that fits a URL. Both
 * factories construct it on the URL's text and then pass on the proxy that GetSystemProxy has
 * cached. That cache is one static value without a lock, filled on the first call, so these
 * functions belong on a single thread.
 */
#include "transfer/TransferSetup.h"

#include "transfer/CurlFileDownload.h"
#include "transfer/CurlFileUpload.h"
#include "transfer/CurlHttpFileUpload.h"
#include "transfer/CurlSftpFileUpload.h"

#include <curl/curl.h>

#include <csignal>
#include <cstdlib>

namespace {

// OpenSSL 3 guards its own shared data between threads: the lock array and
// thread-id callbacks that older versions had to be given are not needed.
// The set-up and removal keep their place in the start and end of the
// network layer.
void SetUpTlsLocking() {}
void RemoveTlsLocking() {}

// An empty text can mean "no proxy" or "not looked up yet"; read tells the two apart.
struct ProxyCache {
    wxString text;
    bool read = false;
};

ProxyCache& Proxy()
{
    static ProxyCache cache;
    return cache;
}

} // namespace

void InitNetwork()
{
    SetUpTlsLocking();
    // Runs before any worker exists, because libcurl does not promise in every build that this
    // call is thread-safe.
    curl_global_init(CURL_GLOBAL_ALL);
    std::signal(SIGPIPE, SIG_IGN);
}

void ShutdownNetwork()
{
    curl_global_cleanup();
    RemoveTlsLocking();
}

const wxString& GetSystemProxy()
{
    ProxyCache& cache = Proxy();
    if (!cache.read) {
        // Set before the search, so an environment without a proxy is not searched again on each
        // call.
        cache.read = true;
        for (const char* name :
             {"https_proxy", "HTTPS_PROXY", "http_proxy", "all_proxy", "ALL_PROXY"}) {
            const char* value = std::getenv(name);
            // A variable that is set but empty counts as missing, and the search goes on to the
            // next name.
            if (value && *value) {
                cache.text = wxString::FromUTF8(value);
                break;
            }
        }
    }
    return cache.text;
}

void ResetSystemProxyForTesting()
{
    // References handed out earlier by GetSystemProxy stay valid, but their text is now empty.
    Proxy() = ProxyCache();
}

std::unique_ptr<FileDownload> CreateFileDownload(const Url& url, const wxString& user,
                                                 const wxString& password)
{
    auto download = std::make_unique<CurlFileDownload>(url.ToString(), user, password);
    download->SetProxy(GetSystemProxy());
    return download;
}

std::unique_ptr<FileUpload> CreateFileUpload(const Url& url, const wxString& user,
                                             const wxString& password)
{
    wxString text = url.ToString();
    // Without the slash the file name would run into the last folder: "in" and "a.zip" would make
    // "ina.zip".
    if (!text.EndsWith("/"))
        text += "/";
    std::unique_ptr<FileUpload> upload;
    // "sftp" does not begin with "ftp", so the order of these tests does not matter.
    if (text.StartsWith("ftp"))
        upload = std::make_unique<CurlFileUpload>(text, user, password);
    else if (text.StartsWith("sftp") || text.StartsWith("scp"))
        upload = std::make_unique<CurlSftpFileUpload>(text, user, password);
    else
        upload = std::make_unique<CurlHttpFileUpload>(text, user, password);
    upload->SetProxy(GetSystemProxy());
    return upload;
}
