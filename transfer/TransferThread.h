// The worker of one background transfer: runs it on its own thread, queues
// progress events while it runs and exactly one finished event at its end
// (int 1 success, 0 failure or cancel), both as wxCommandEvents with id 0.
//
// Each kind of transfer derives and supplies Transfer(). Threads are
// joinable; the transfer object that started one waits for it and deletes
// it (TransferWorker), never the thread itself.
#pragma once

#include "transfer/TransferProgress.h"

#include <wx/event.h>
#include <wx/thread.h>

// Where a background transfer reports, and on which progress scale.
struct TransferEvents {
    wxEvtHandler* receiver;  // not owned; must outlive the worker
    wxEventType finishedType;
    wxEventType progressType; // 0: no progress events
    unsigned scale;           // the value that stands for a complete transfer
};

class TransferThread : public wxThread {
protected:
    TransferThread(wxCurlBase& client, const wxString& localFile, const TransferEvents& events);

    // The transfer itself, on the worker thread; true on success.
    virtual bool Transfer() = 0;

    const wxString localFile_;

private:
    ExitCode Entry() final;

    wxCurlBase& client_;
    wxEvtHandler* receiver_;
    wxEventType finishedType_;
    TransferProgress progress_;
};
