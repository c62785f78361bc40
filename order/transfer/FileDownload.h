// One download from an HTTP or HTTPS URL into a local file, made by the
// designer's download dialogs and the updater.
//
// Use: create it on the URL, optionally SetTimeout and SetProxy, then either
// Download (synchronously, no events) or StartDownload. A started download
// posts progress events and one finished event to the receiver; on the
// finished event call Wait, or Cancel to stop it early, then delete the
// object. Deleting it while the worker runs waits for the worker to end.
// Every call comes from the GUI thread.
#pragma once

#include <wx/event.h>
#include <wx/string.h>

class FileDownload {
public:
    virtual ~FileDownload() = default;

    // A transfer that moves less than 1 byte per second for `seconds`
    // seconds fails, and connecting may take at most `seconds`.
    virtual void SetTimeout(unsigned seconds) = 0;
    // The proxy "host:port" (split at the last ':'); "" leaves it unset.
    virtual void SetProxy(const wxString& proxy) = 0;

    // Downloads into the file (created or truncated) on the calling thread.
    // True on success; a failure leaves what arrived in the file.
    virtual bool Download(const wxString& localPath) = 0;

    // Starts the download on a worker. Progress events of `progressType`
    // (0: none) carry the value on `scale`; the one finished event of
    // `finishedType` carries 1 for success, 0 for failure or cancel.
    // `receiver` must outlive the worker. False when the worker could not
    // be started; then no event comes.
    virtual bool StartDownload(const wxString& localPath, wxEvtHandler* receiver,
                               wxEventType finishedType, wxEventType progressType,
                               unsigned scale) = 0;

    // Waits for the worker to end. Always true.
    virtual bool Wait() = 0;
    // Stops the worker's transfer and waits for it. Always true.
    virtual bool Cancel() = 0;
};
