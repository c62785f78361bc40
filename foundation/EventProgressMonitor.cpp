#include "foundation/EventProgressMonitor.h"

#include "foundation/PlatformHelpers.h"

// Allocated in this order at start-up.
wxDEFINE_EVENT(EVT_PROGRESS_UPDATED, wxCommandEvent);
wxDEFINE_EVENT(EVT_PROGRESS_FINISHED, wxCommandEvent);

void PostProgressEvent(wxEvtHandler* handler, wxEventType type, int32_t id, int value)
{
    wxCommandEvent* event = new wxCommandEvent(type, id);
    event->SetInt(value);
    wxQueueEvent(handler, event);
}

EventProgressMonitor::EventProgressMonitor(wxEvtHandler* handler, int32_t progressId,
                                           int32_t doneId)
    : handler(handler), progressId(progressId), doneId(doneId)
{
}

void EventProgressMonitor::SetRange(uint32_t newRange)
{
    ProgressMonitor::SetRange(newRange);
    PostProgressEvent(handler, EVT_PROGRESS_UPDATED, progressId, GetPercent());
}

bool EventProgressMonitor::SetPosition(uint32_t newPosition)
{
    ProgressMonitor::SetPosition(newPosition);
    if (position == range)
        PostProgressEvent(handler, EVT_PROGRESS_FINISHED, doneId, 0);
    else
        PostProgressEvent(handler, EVT_PROGRESS_UPDATED, progressId, GetPercent());
    return true;
}

int EventProgressMonitor::GetPercent() const
{
    return MulDivRound(position, 100, range);
}
