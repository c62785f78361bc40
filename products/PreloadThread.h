// The worker of the automatic photo book's folder import: makes the proxy of
// every picture file in `paths_` and asks its size (which reads the picture on
// this thread), then queues EVT_TASK_PROGRESS to `handler` with the proxy in
// the client data, holding one reference the receiver takes over, and the
// path as the event's string. After the
// last path it queues EVT_TASK_FINISHED. It touches nothing but its own
// fields, the proxy source and the event queue.
//
// Use: fill `paths_`, Run, let the GUI thread handle the events, Wait.
#pragma once

#include "foundation/RefPtr.h"
#include "render/ImageProxy.h"

#include <wx/arrstr.h>
#include <wx/thread.h>

#include <functional>

class wxEvtHandler;

class PreloadThread : public wxThread {
public:
    // Makes a picture file's proxy; called on the worker.
    using ProxySource = std::function<RefPtr<ImageProxy>(const wxString& path)>;

    // `source` empty: the application's image factory.
    explicit PreloadThread(wxEvtHandler* handler, ProxySource source = ProxySource());

    wxArrayString paths_;

protected:
    ExitCode Entry() override;

private:
    wxEvtHandler* handler_;
    ProxySource source_;
};
