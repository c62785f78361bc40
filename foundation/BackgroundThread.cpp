#include "foundation/BackgroundThread.h"

#include "foundation/ProgressMonitor.h"
#include "foundation/platform/ThreadPriority.h"

#include <wx/log.h>

BackgroundThread::BackgroundThread() : wxThreadHelper(wxTHREAD_JOINABLE) {}

BackgroundThread::~BackgroundThread()
{
    if (started_)
        Stop();
    // The thread object itself goes with wxThreadHelper; the items still
    // queued (a thread that never started) go with the queue.
}

void BackgroundThread::Start()
{
    if (started_)
        return;
    started_ = true;
    // The thread object is made here rather than in the constructor: on
    // POSIX, creating it already starts a suspended thread, which a thread
    // that is never started could not release again.
    if (CreateThread(wxTHREAD_JOINABLE) != wxTHREAD_NO_ERROR)
        return;
    running_ = GetThread()->Run() == wxTHREAD_NO_ERROR;
}

bool BackgroundThread::AddWorkItem(WorkItem* item)
{
    if (item == nullptr || stopping_)
        return false;
    {
        wxMutexLocker lock(mutex_);
        queue_.emplace_back(item);
    }
    semaphore_.Post();
    return true;
}

void BackgroundThread::RequestStop()
{
    if (!started_ || stopping_)
        return;
    ClearQueue();
    stopping_ = true;
    semaphore_.Post();
}

void BackgroundThread::Stop()
{
    if (!started_)
        return;
    RequestStop();
    // Blocks until the running item ends; an item is one thumbnail.
    if (running_)
        GetThread()->Wait();
    running_ = false;
    wxLog::FlushActive();
    started_ = false;
}

void BackgroundThread::ClearQueue()
{
    wxMutexLocker lock(mutex_);
    while (!queue_.empty()) {
        // Keeps the count equal to the queued items plus pending wake-ups.
        semaphore_.TryWait();
        queue_.pop_front();
    }
}

std::unique_ptr<WorkItem> BackgroundThread::NextWorkItem()
{
    semaphore_.Wait();
    if (stopping_)
        return nullptr;
    wxMutexLocker lock(mutex_);
    if (queue_.empty())
        return nullptr;
    std::unique_ptr<WorkItem> item = std::move(queue_.front());
    queue_.pop_front();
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
        if (monitor_)
            monitor_->SetPosition(0);
    }
    if (monitor_)
        monitor_->SetPosition(1);
    return nullptr;
}
