/*
 * Binds one HTTP client to two ways of running a download: Download uses it on the caller's
 * thread, StartDownload hands it to a new DownloadThread kept by thread_. Both work on the same
 * client_, so limits and proxy belong before the start, and HasTimedOut and GetLocalError have a
 * settled answer only after Download or Wait has returned.
 */
#include "transfer/CurlFileDownload.h"

#include "transfer/DownloadThread.h"

#include <algorithm>
#include <limits>

CurlFileDownload::CurlFileDownload(const wxString& url, const wxString& user,
                                   const wxString& password)
    : client_(url, user, password), thread_(client_)
{
    // A caller that names no bounds gets 256 MiB and 3600 seconds; a later setter call replaces
    // them.
    SetSizeLimit(kDefaultDownloadSizeLimit);
    SetTimeLimit(kDefaultDownloadTimeLimit);
}

void CurlFileDownload::SetTimeout(unsigned seconds)
{
    client_.SetTimeout(seconds);
}

void CurlFileDownload::SetProxy(const wxString& proxy)
{
    client_.SetProxy(proxy);
}

void CurlFileDownload::SetSizeLimit(uint64_t bytes)
{
    // The client takes a signed limit. Larger values are clamped to the int64_t maximum, since a
    // bare cast of 2^63 would come out negative.
    client_.SetReceiveLimit(static_cast<int64_t>(
        std::min<uint64_t>(bytes, static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))));
}

void CurlFileDownload::SetTimeLimit(unsigned seconds)
{
    client_.SetTimeLimit(seconds);
}

bool CurlFileDownload::Download(const wxString& localPath)
{
    return DownloadThread::Run(client_, localPath);
}

bool CurlFileDownload::StartDownload(const wxString& localPath, wxEvtHandler* receiver,
                                     wxEventType finishedType, wxEventType progressType,
                                     unsigned scale)
{
    const TransferEvents events{receiver, finishedType, progressType, scale};
    // The thread copies the path but only refers to client_, which must therefore outlive the
    // worker.
    return thread_.Start(std::make_unique<DownloadThread>(client_, localPath, events));
}

bool CurlFileDownload::Wait()
{
    return thread_.Wait();
}

bool CurlFileDownload::HasTimedOut() const
{
    return client_.HasTimedOut();
}

int CurlFileDownload::GetLocalError() const
{
    return client_.GetLocalError();
}

bool CurlFileDownload::Cancel()
{
    return thread_.Cancel();
}
