/*
 * Turns each change of range or position into a queued command event. The setters first let the
 * base class store the new value, then build the event from the stored state.
 */
#include "foundation/EventProgressMonitor.h"

#include "foundation/Arithmetic.h"

// Allocated in this order at start-up.
wxDEFINE_EVENT(EVT_PROGRESS_UPDATED, wxCommandEvent);
wxDEFINE_EVENT(EVT_PROGRESS_FINISHED, wxCommandEvent);

void PostProgressEvent(wxEvtHandler* handler, wxEventType type, int32_t id, int value)
{
    // Must be on the heap: wxQueueEvent takes ownership and the event is deleted after handling.
    wxCommandEvent* event = new wxCommandEvent(type, id);
    event->SetInt(value);
    wxQueueEvent(handler, event);
}

EventProgressMonitor::EventProgressMonitor(wxEvtHandler* handler, int32_t progressId,
                                           int32_t doneId)
    : handler_(handler), progressId_(progressId), doneId_(doneId)
{
}

void EventProgressMonitor::SetRange(uint32_t newRange)
{
    ProgressMonitor::SetRange(newRange);
    PostProgressEvent(handler_, EVT_PROGRESS_UPDATED, progressId_, GetPercent());
}

bool EventProgressMonitor::SetPosition(uint32_t newPosition)
{
    ProgressMonitor::SetPosition(newPosition);
    // Tests the stored position, so every further call made while it equals the range posts the
    // finished event again.
    if (position_ == range_)
        PostProgressEvent(handler_, EVT_PROGRESS_FINISHED, doneId_, 0);
    else
        PostProgressEvent(handler_, EVT_PROGRESS_UPDATED, progressId_, GetPercent());
    return true;
}

int EventProgressMonitor::GetPercent() const
{
    return MulDivRound(position_, 100, range_);
}
