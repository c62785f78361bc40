/*
 * Joins one libcurl client and one worker into a download. Settings go straight to the client,
 * which both ways of downloading share: Download runs the transfer on the calling thread, while
 * StartDownload gives the worker a DownloadThread that uses the same client.
 */
#include "order/transfer/CurlFileDownload.h"

#include "order/transfer/DownloadThread.h"

#include <algorithm>
#include <limits>

CurlFileDownload::CurlFileDownload(const wxString& url, const wxString& user,
                                   const wxString& password)
    : client(url, user, password), thread(client)
{
    // Both bounds hold from the start, so a caller who sets neither still gets a limited download.
    SetSizeLimit(kDefaultDownloadSizeLimit);
    SetTimeLimit(kDefaultDownloadTimeLimit);
}

void CurlFileDownload::SetTimeout(unsigned seconds)
{
    client.SetTimeout(seconds);
}

void CurlFileDownload::SetProxy(const wxString& proxy)
{
    client.SetProxy(proxy);
}

void CurlFileDownload::SetSizeLimit(uint64_t bytes)
{
    // The client takes a signed limit. Without the clamp a value above the int64_t maximum would
    // turn negative, and wxCurlBase::WriteToFile checks only limits of 0 or more.
    client.SetReceiveLimit(static_cast<int64_t>(
        std::min<uint64_t>(bytes, static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))));
}

void CurlFileDownload::SetTimeLimit(unsigned seconds)
{
    client.SetTimeLimit(seconds);
}

bool CurlFileDownload::Download(const wxString& localPath)
{
    return DownloadThread::Run(client, localPath);
}

bool CurlFileDownload::StartDownload(const wxString& localPath, wxEvtHandler* receiver,
                                     wxEventType finishedType, wxEventType progressType,
                                     unsigned scale)
{
    const TransferEvents events{receiver, finishedType, progressType, scale};
    return thread.Start(std::make_unique<DownloadThread>(client, localPath, events));
}

bool CurlFileDownload::Wait()
{
    return thread.Wait();
}

bool CurlFileDownload::HasTimedOut() const
{
    return client.HasTimedOut();
}

bool CurlFileDownload::Cancel()
{
    return thread.Cancel();
}
