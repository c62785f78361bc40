// One download from an HTTP or HTTPS URL into a local file, made by the
// designer's download dialogs and the updater.
//
// Use: create it on the URL, optionally SetTimeout, SetProxy, SetSizeLimit
// and SetTimeLimit, then either Download (synchronously, no events) or
// StartDownload. A started download posts progress events and one finished
// event to the receiver; on the finished event call Wait, or Cancel to stop
// it early, then delete the object. Deleting it while the worker runs waits for the worker to end.
// Every call comes from the GUI thread.
#pragma once

#include <wx/event.h>
#include <wx/string.h>

#include <cstdint>

// What a download may bring when its caller sets no bound of its own: far
// more than any answer of a lab server (lists and answers are KiB to a few
// MiB; program and template files, tens of MiB, carry their size and are
// bounded by it), yet no temporary folder fills with an answer that never
// ends.
inline constexpr uint64_t kDefaultDownloadSizeLimit = uint64_t(256) << 20;
// How long a download may run as a whole when its caller sets no bound.
inline constexpr unsigned kDefaultDownloadTimeLimit = 3600;

// The time a download of a file of `bytes` declared bytes may take as a
// whole: a minute, in which any sound server has answered and sent a small
// file, plus a second per 16 KiB, so that a line of 128 kbit/s still brings
// a large one. A trickle slower than that fails instead of holding the
// program.
constexpr unsigned DownloadTimeLimitFor(uint64_t bytes)
{
    const uint64_t seconds = 60 + bytes / (16 * 1024);
    return seconds > 86400 ? 86400u : static_cast<unsigned>(seconds);
}

class FileDownload {
public:
    virtual ~FileDownload() = default;

    // A transfer that moves less than 1 byte per second for `seconds`
    // seconds fails, and connecting may take at most `seconds`.
    virtual void SetTimeout(unsigned seconds) = 0;
    // The proxy "host:port" (split at the last ':'); "" leaves it unset.
    virtual void SetProxy(const wxString& proxy) = 0;
    // A download fails as soon as the server announces more than `bytes`
    // bytes or one byte beyond them arrives, as a broken connection does.
    // Where the size is declared (update and template files) that size is
    // the bound. Default kDefaultDownloadSizeLimit.
    virtual void SetSizeLimit(uint64_t bytes) = 0;
    // A download fails once it has run `seconds` seconds, connecting
    // included, however steadily bytes arrive; 0: no bound. Default
    // kDefaultDownloadTimeLimit.
    virtual void SetTimeLimit(unsigned seconds) = 0;

    // Downloads into the file (created or truncated) on the calling thread.
    // True on success; a failure leaves what arrived in the file (the
    // caller removes it).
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
    // After Download or Wait: whether the download failed because it ran
    // into a time bound (connecting, the stall time-out or the time limit),
    // not because the server refused or broke off.
    virtual bool HasTimedOut() const = 0;
    // After Download or Wait: the errno with which writing the local file
    // failed (ENOSPC: the disk is full), 0 when the download did not fail
    // there.
    virtual int GetLocalError() const = 0;
    // Stops the worker's transfer and waits for it. Always true.
    virtual bool Cancel() = 0;
};
