// One way of delivering the files of an order, one file at a time: upload to
// the lab's servers (FTPStrategy), copying into a folder (FileStrategy) or
// burning a disc. A strategy never shows a window: it answers with result
// codes, collects failure texts in GetErrors(), and reports a started step
// with queued events to the handler that started it.
//
// Use (as OrderExport does): AddFile for every file in delivery order; then for
// each index from 0 to GetFileCount() - 1: SelectFile(index), show
// GetStatusText(), StartFile(handler, finished type, progress type, scale)
// and wait for the finished event (int 1 success, 0 failure, id 0) before
// the next file. After a result 2 the caller may clear the errors and repeat
// the step. Cancel at any time. Everything runs on the GUI thread.
#pragma once

#include "foundation/ErrorList.h"

#include <wx/event.h>
#include <wx/string.h>

// Results of SelectFile, PrepareFile and StartFile.
enum TransferResult : int {
    kTransferReady = 0,      // ready, or started: the finished event follows
    kTransferFailed = 1,     // the reason is in the errors
    kTransferRepeatable = 2, // the user can remove the reason (no server, no
                             // blank disc); the reason is in the errors
};

class TransferStrategy : public wxEvtHandler {
public:
    // Gets ready to deliver file GetCurrent().
    virtual int PrepareFile() = 0;
    // Appends a file to deliver; OrderExport ignores the answer.
    virtual bool AddFile(const wxString& source, const wxString& destination) = 0;
    // The number of steps.
    virtual unsigned GetFileCount() const = 0;
    // The progress line of the current step.
    virtual wxString GetStatusText() const = 0;
    // Starts delivering file GetCurrent(). With kTransferReady exactly one
    // event of `finishedType` follows, queued to `handler`; uploads also
    // queue events of `progressType` with the progress on `scale`.
    virtual int StartFile(wxEvtHandler* handler, wxEventType finishedType, wxEventType progressType,
                          unsigned scale) = 0;
    // Asks a running delivery to stop; false when there is nothing to stop.
    virtual bool Cancel() = 0;
    // After a run that failed or was cancelled: removes what this strategy
    // delivered where it can (the files copied into a folder), so that
    // nothing looks like an order. Ways whose deliveries cannot be taken
    // back do nothing.
    virtual void RemoveDelivered() {}

    // Makes `index` current and prepares it; an index beyond the files adds
    // "Interner Fehler: <index>/<count>" and answers kTransferFailed,
    // leaving the current file as it was.
    int SelectFile(unsigned index);

    unsigned GetCurrent() const { return current_; }
    // The failure texts in the order they arose; the caller clears them.
    ErrorList& GetErrors() { return errors_; }

protected:
    TransferStrategy() = default;

    // Queues the finished event of a step to `handler`.
    static void PostFinished(wxEvtHandler* handler, wxEventType finishedType, bool success);

    ErrorList errors_;
    unsigned current_ = 0;
};
