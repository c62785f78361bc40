// One upload of local files to a folder on a server (FTP, SFTP, SCP or an
// HTTP form), made by the order's upload strategy.
//
// Use: create it on the folder URL (ending with '/'), optionally SetTimeout,
// CheckConnection, then Upload (synchronously, no events) or StartUpload.
// A started upload posts progress events and one finished event to the
// receiver; on the finished event call Wait and Close, or Cancel to stop it
// early, then delete the object. A second StartUpload waits for the first
// worker to end on its own before it starts. Deleting the object while the
// worker runs waits for the worker. Every call comes from the GUI thread.
#pragma once

#include <wx/event.h>
#include <wx/string.h>

class FileUpload {
public:
    virtual ~FileUpload() = default;

    // A transfer that moves less than 1 byte per second for `seconds`
    // seconds fails, and connecting may take at most `seconds`.
    virtual void SetTimeout(unsigned seconds) = 0;
    // HTTP uploads use this proxy ("host:port", split at the last ':'; ""
    // leaves it unset); FTP, SFTP and SCP never go through a proxy.
    virtual void SetProxy(const wxString& proxy) = 0;

    // FTP: logs in and changes into the folder, creating it when missing;
    // the other kinds answer true without contacting the server.
    virtual bool CheckConnection() = 0;

    // Uploads the file under `remoteName` on the calling thread; true on
    // success.
    virtual bool Upload(const wxString& localPath, const wxString& remoteName) = 0;

    // Starts the upload on a worker; events as FileDownload::StartDownload.
    virtual bool StartUpload(const wxString& localPath, const wxString& remoteName,
                             wxEvtHandler* receiver, wxEventType finishedType,
                             wxEventType progressType, unsigned scale) = 0;

    // Waits for the worker to end. Always true.
    virtual bool Wait() = 0;
    // Stops the worker's transfer and waits for it. Always true.
    virtual bool Cancel() = 0;
    // Ends the session; nothing to do for the kinds there are.
    virtual void Close() = 0;
};
