// A progress monitor that turns progress into command events queued to a
// handler (normally a window), so a worker thread may drive it: the events
// are handled on the GUI thread.
//
// EVT_PROGRESS_UPDATED carries progressId and the percentage; reaching the
// end of the range sends EVT_PROGRESS_FINISHED with doneId and 0 instead.
#pragma once

#include "foundation/ProgressMonitor.h"

#include <wx/event.h>

#include <cstdint>

wxDECLARE_EVENT(EVT_PROGRESS_UPDATED, wxCommandEvent);
wxDECLARE_EVENT(EVT_PROGRESS_FINISHED, wxCommandEvent);

// Queues a wxCommandEvent of `type` with `id` and the integer `value` (and an
// empty text) to `handler`; safe from any thread.
void PostProgressEvent(wxEvtHandler* handler, wxEventType type, int32_t id, int value);

class EventProgressMonitor : public ProgressMonitor {
public:
    // `handler` is not owned and must outlive the monitor's last call.
    EventProgressMonitor(wxEvtHandler* handler, int32_t progressId, int32_t doneId);

    // Posts EVT_PROGRESS_UPDATED with 0 percent.
    void SetRange(uint32_t newRange) override;
    // Posts EVT_PROGRESS_FINISHED when the position reaches the range, else
    // EVT_PROGRESS_UPDATED with the percentage. Always answers true.
    bool SetPosition(uint32_t newPosition) override;

    // position * 100 / range, rounded to the nearest integer, halves up.
    int GetPercent() const;

private:
    wxEvtHandler* handler_;
    int32_t progressId_;
    int32_t doneId_;
};
