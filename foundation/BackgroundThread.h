// Runs queued work items one after another, first in first out, on one
// worker thread below normal priority, and reports each finished item to an
// optional progress monitor (SetPosition(0) after every item, SetPosition(1)
// when the worker ends). The image list box loads its thumbnails with it.
//
// Use, on the GUI thread: SetMonitor, Start, AddWorkItem as often as needed
// (items may also be added before Start), then Stop or destroy the thread.
// The worker never ends on its own: with an empty queue it waits for an item
// or a stop. Stopping deletes the items not yet started, lets a running item
// finish, and blocks until it has. A thread is started at most once and
// cannot be started again after a stop.
#pragma once

#include "foundation/WorkItem.h"

#include <wx/thread.h>

#include <atomic>
#include <deque>
#include <memory>

class ProgressMonitor;

// The queue owns its items.
using WorkItemList = std::deque<std::unique_ptr<WorkItem>>;

class BackgroundThread : public wxThreadHelper {
public:
    BackgroundThread();
    ~BackgroundThread() override;

    // Not owned; called from the worker thread only. Set before Start.
    void SetMonitor(ProgressMonitor* progressMonitor) { monitor_ = progressMonitor; }

    // Starts the worker; does nothing when it was started before. A failure
    // to start is not reported: the items then never run.
    void Start();

    // Takes `item` over and queues it. False for a null item or once a stop
    // was requested; the item then stays the caller's.
    bool AddWorkItem(WorkItem* item);

    // Deletes the queued items and tells the worker to end after the item it
    // is running, without waiting. Only after Start, and only once.
    void RequestStop();

    // RequestStop, then waits for the worker to end. Only after Start.
    void Stop();

protected:
    void* Entry() override;

private:
    ProgressMonitor* monitor_ = nullptr;
    bool started_ = false;
    bool running_ = false;                 // the worker thread was really started
    std::atomic<bool> stopping_{false};    // set before the wake-up post, read after the wait
    WorkItemList queue_;
    wxMutex mutex_;                        // guards queue
    wxSemaphore semaphore_{0, 0};          // one count per queued item, plus a stop's wake-up

    void ClearQueue();
    std::unique_ptr<WorkItem> NextWorkItem();

    wxDECLARE_NO_COPY_CLASS(BackgroundThread);
};
