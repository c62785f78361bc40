// Turns libcurl's frequent progress reports into the few progress events a
// window shows: the bytes done on a caller's scale, posted only when the
// value grew. A transfer with scale 100 sends at most 100 events however
// large its file, never 0, never a value twice, and `scale` exactly when the
// last byte is through. Without a known total, or without an event type,
// nothing is posted.
//
// Runs on the worker thread and queues the events straight to the receiver,
// so they always arrive before the transfer's finished event.
#pragma once

#include "transfer/wxCurlBase.h"

#include <wx/event.h>

class TransferProgress : public wxCurlProgressSink {
public:
    // `receiver` is not owned and must outlive the transfer; `progressType`
    // 0: no progress events.
    TransferProgress(wxEvtHandler* receiver, wxEventType progressType, unsigned scale);

    void OnCurlProgress(curl_off_t total, curl_off_t done) override;

private:
    wxEvtHandler* receiver_;
    wxEventType progressType_;
    unsigned scale_;
    int lastProgress_ = 0;
};
