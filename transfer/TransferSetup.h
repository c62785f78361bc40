// What every transfer needs before it can start: the network layer of the
// process, the proxy of the user's system, and the two factories that pick
// the transfer class for a URL. The factories are the only way to get
// transfer objects (download dialogs, the updater, the order upload).
//
// Calling order: InitNetwork once at process start, before the first
// factory call; ShutdownNetwork once after the last transfer object is gone.
// Everything here runs on the GUI thread.
#pragma once

#include "transfer/FileDownload.h"
#include "transfer/FileUpload.h"
#include "transfer/Url.h"

#include <wx/string.h>

#include <memory>

// Sets up libcurl's global state (all features) and ignores SIGPIPE: a peer
// that closes a connection must not end the process, and libcurl runs
// without signals on the workers. Reports nothing; a failure shows in the
// transfers, which then fail.
void InitNetwork();
// Releases what InitNetwork set up.
void ShutdownNetwork();

// The proxy of the user's system, "host:port" or another form as the user
// wrote it, "" for none: the first non-empty of the environment variables
// https_proxy, HTTPS_PROXY, http_proxy, all_proxy and ALL_PROXY (an
// upper-case HTTP_PROXY is ignored, as libcurl does). Read on the first call
// only; later changes of the environment take effect after a restart.
// no_proxy is left to libcurl, which honours it for every proxy.
const wxString& GetSystemProxy();
// Forgets the proxy read, so the next GetSystemProxy reads again.
void ResetSystemProxyForTesting();

// An HTTP(S) GET of url.ToString(), whatever the scheme, with the system
// proxy set. Owned by the caller; never null.
std::unique_ptr<FileDownload> CreateFileDownload(const Url& url, const wxString& user,
                                                 const wxString& password);

// The upload class for url.ToString() with a '/' appended when it has none
// (the upload adds the file name to it), chosen by how that text begins,
// letter case counting: "ftp" (so also "ftps") the FTP upload, "sftp" or
// "scp" the SFTP/SCP upload, anything else ("FTP" too) the HTTP form upload.
// The system proxy is offered to it; FTP, SFTP and SCP ignore it. Owned by
// the caller; never null.
std::unique_ptr<FileUpload> CreateFileUpload(const Url& url, const wxString& user,
                                             const wxString& password);
