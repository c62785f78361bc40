#include "foundation/BackgroundThread.h"

#include "foundation/ProgressMonitor.h"
#include "foundation/platform/ThreadPriority.h"

#include <wx/log.h>

BackgroundThread::BackgroundThread() : wxThreadHelper(wxTHREAD_JOINABLE) {}

BackgroundThread::~BackgroundThread()
{
    if (started)
        Stop();
    // The thread object itself goes with wxThreadHelper; the items still
    // queued (a thread that never started) go with the queue.
}

void BackgroundThread::Start()
{
    if (started)
        return;
    started = true;
    // The thread object is made here rather than in the constructor: on
    // POSIX, creating it already starts a suspended thread, which a thread
    // that is never started could not release again.
    if (CreateThread(wxTHREAD_JOINABLE) != wxTHREAD_NO_ERROR)
        return;
    running = GetThread()->Run() == wxTHREAD_NO_ERROR;
}

bool BackgroundThread::AddWorkItem(WorkItem* item)
{
    if (item == nullptr || stopping)
        return false;
    {
        wxMutexLocker lock(mutex);
        queue.emplace_back(item);
    }
    semaphore.Post();
    return true;
}

void BackgroundThread::RequestStop()
{
    if (!started || stopping)
        return;
    ClearQueue();
    stopping = true;
    semaphore.Post();
}

void BackgroundThread::Stop()
{
    if (!started)
        return;
    RequestStop();
    // Blocks until the running item ends; an item is one thumbnail.
    if (running)
        GetThread()->Wait();
    running = false;
    wxLog::FlushActive();
    started = false;
}

void BackgroundThread::ClearQueue()
{
    wxMutexLocker lock(mutex);
    while (!queue.empty()) {
        // Keeps the count equal to the queued items plus pending wake-ups.
        semaphore.TryWait();
        queue.pop_front();
    }
}

std::unique_ptr<WorkItem> BackgroundThread::NextWorkItem()
{
    semaphore.Wait();
    if (stopping)
        return nullptr;
    wxMutexLocker lock(mutex);
    if (queue.empty())
        return nullptr;
    std::unique_ptr<WorkItem> item = std::move(queue.front());
    queue.pop_front();
    return item;
}

void* BackgroundThread::Entry()
{
    LowerCurrentThreadPriority();
    while (std::unique_ptr<WorkItem> item = NextWorkItem()) {
        item->Run();
        // Gone before the notice: a receiver that looks at what an item
        // leaves behind when deleted (a list's "requested" mark) then sees
        // it, and no notice comes later to tell it.
        item.reset();
        if (monitor)
            monitor->SetPosition(0);
    }
    if (monitor)
        monitor->SetPosition(1);
    return nullptr;
}
