// What an export run (OrderExport) tells whoever shows it, besides the steps
// and the status line that go to its ProgressMonitor: the share of the file
// being delivered, the question whether to repeat a step, and the end of the
// run. The export page implements it; tests record it.
#pragma once

#include <wx/string.h>

class OrderExportListener {
public:
    virtual ~OrderExportListener() = default;

    // The share of the current file delivered, 0 to 100: 0 when a file's
    // delivery starts, 100 once it has arrived.
    virtual void OnFileProgress(int percent) = 0;

    // A step failed for a reason the user can remove (no server answered,
    // no blank disc); `reasons` holds the messages, each followed by CR LF.
    // True repeats the step; false ends the run as cancelled.
    virtual bool OnRetryQuestion(const wxString& reasons) = 0;

    // The run is over; nothing of it is left on disk except what was
    // delivered. `failure` says why a failed run failed.
    virtual void OnRunEnded(bool success, const wxString& failure) = 0;
};
