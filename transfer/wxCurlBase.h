// The designer's thin layer over one libcurl easy handle: the common part of
// every transfer client (wxCurlHTTP, wxCurlHTTPForm, wxCurlFTP, wxCurlSFTP).
//
// A client is made on a base URL, a user name and a password; each request
// goes to the base URL + a relative part. Every request starts from a reset
// handle and sets all its options again, so nothing of one request leaks
// into the next except libcurl's connection cache.
//
// Options on every request:
//   - only the client's own protocols (a URL from a list can never name a
//     local file or another scheme);
//   - user name and password, as ASCII with '_' for other characters, only
//     when one of them is set, and never inside the URL;
//   - TLS peer and host verification, against the system's store or the CA
//     file VELLORA_CA_FILE names (read when the request is set up);
//   - no signals (libcurl runs on worker threads; InitNetwork ignores
//     SIGPIPE for the process), redirects not followed;
//   - a connect time-out of 30 s, so a silent server cannot hold the caller
//     for libcurl's default five minutes; SetTimeout changes it and adds the
//     low-speed rule;
//   - for downloads, the bounds of SetReceiveLimit and SetTimeLimit, so a
//     server that never stops sending, or trickles, cannot fill the disk or
//     hold the caller for good;
//   - a progress function that reports to the sink set with SetProgressSink
//     and aborts the transfer once RequestAbort was called.
//
// Threads: one thread uses a client at a time. Only RequestAbort may be
// called from another thread while a request runs.
#pragma once

#include <wx/string.h>

class LocalFile;

#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <string>

class wxCurlProgressSink {
public:
    // Bytes moved so far and the expected total (0 when unknown), in the
    // direction of the request: received for a GET, sent for uploads.
    // Called on the thread that runs the request.
    virtual void OnCurlProgress(curl_off_t total, curl_off_t done) = 0;

protected:
    ~wxCurlProgressSink() = default;
};

class wxCurlBase {
public:
    // `protocols`: the comma-separated list libcurl may speak, e.g. "http,https".
    wxCurlBase(const wxString& url, const wxString& user, const wxString& password,
               const char* protocols);
    virtual ~wxCurlBase();
    wxCurlBase(const wxCurlBase&) = delete;
    wxCurlBase& operator=(const wxCurlBase&) = delete;

    const wxString& GetBaseURL() const { return baseUrl_; }

    // Later requests abort when they move less than 1 byte per second for
    // `seconds` seconds, and connecting may take at most `seconds` (0 keeps
    // the 30 s connect limit and adds no low-speed rule).
    void SetTimeout(unsigned seconds);

    // Later downloads fail as soon as the server announces more than `bytes`
    // bytes or one byte beyond them arrives (then nothing of that piece is
    // written); -1: no bound, as at the start.
    void SetReceiveLimit(int64_t bytes) { receiveLimit_ = bytes; }
    // Later downloads fail once they have run `seconds` seconds, connecting
    // included; 0: no bound, as at the start.
    void SetTimeLimit(unsigned seconds) { timeLimit_ = static_cast<long>(seconds); }

    // Asks the running or next request to stop; it then fails. Stays set
    // until ClearAbort.
    void RequestAbort() { abortRequested_ = true; }
    void ClearAbort() { abortRequested_ = false; }
    bool IsAbortRequested() const { return abortRequested_; }

    // Reports progress of later requests to `sink` (not owned); null: none.
    void SetProgressSink(wxCurlProgressSink* sink) { progressSink_ = sink; }

    // The response code of the last request (HTTP status or FTP reply), 0
    // when none came.
    long GetResponseCode() const { return responseCode_; }
    // Whether the last request failed on a time bound: the connect time-out,
    // the low-speed rule of SetTimeout or the limit of SetTimeLimit.
    bool HasTimedOut() const { return timedOut_; }
    // The errno with which the local file of the last download failed (a
    // write on a full disk gives ENOSPC); 0 when the download did not fail
    // on its local side. Downloaders that make or close the file themselves
    // note their failure here.
    int GetLocalError() const { return localError_; }
    void SetLocalError(int error) { localError_ = error; }

protected:
    enum class Direction { kReceive, kSend };

    // Resets the handle for a request to the base URL + `relative` and sets
    // the common options, then the class's own (SetClassOptions). Null when
    // the client has no handle.
    CURL* Prepare(const wxString& relative, Direction direction);

    // Prepare for sending the whole of `in`; null without a handle or when
    // the file's size is unknown (libcurl must know it before data flows).
    CURL* PrepareUpload(LocalFile& in, const wxString& relative);
    // Prepare for receiving into `out`, within the receive and time limits.
    CURL* PrepareDownload(LocalFile& out, const wxString& relative);

    // Runs the prepared request. True when libcurl reports no error; the
    // response code is kept either way. An abort request stops it first.
    bool Perform();

    // The handle, for objects that belong to it (a form); null when libcurl
    // could not make one.
    CURL* GetHandle() const { return handle_; }

    // Options only this kind of client sets; called by Prepare.
    virtual void SetClassOptions(CURL* handle) = 0;

private:
    static size_t ReadFromFile(char* buffer, size_t size, size_t count, void* file);
    static size_t WriteToFile(const char* buffer, size_t size, size_t count, void* client);
    static int OnXferInfo(void* client, curl_off_t downloadTotal, curl_off_t downloaded,
                          curl_off_t uploadTotal, curl_off_t uploaded);
    static size_t DiscardAnswer(char* buffer, size_t size, size_t count, void* client);

    CURL* handle_;
    const char* protocols_;
    wxString baseUrl_;
    std::string user_;
    std::string password_;
    std::string requestUrl_;
    long lowSpeedTime_ = 0;
    long connectTimeout_ = 30;
    int64_t receiveLimit_ = -1;
    long timeLimit_ = 0;
    // The file of the running download and the bytes written to it.
    LocalFile* receiveFile_ = nullptr;
    int64_t received_ = 0;
    Direction direction_ = Direction::kReceive;
    long responseCode_ = 0;
    bool timedOut_ = false;
    int localError_ = 0;
    std::atomic<bool> abortRequested_{false};
    wxCurlProgressSink* progressSink_ = nullptr;
};
