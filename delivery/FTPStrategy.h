// Delivers an order by uploading its files to the lab's servers, one file at
// a time, each to the first server of its kind that answers.
//
// Servers come from the client configuration's upload method (export type
// "ftp"): server n of kind k ("order", "data", "finish") is described by the
// parameters "host-k-n", "user-k-n", "pass-k-n", "dir-k-n" and "proto-k-n"
// (the URL scheme, "ftp" when absent), for n = 0, 1, 2, ... up to the first
// empty host. The last file is of kind "finish", file 0 of kind "order" when
// the first file is the order document, every other file of kind "data".
// A host value "name:port" names the server's port. Passwords go only to the
// upload that uses them: never into a URL, a message or a log.
//
// Use as every TransferStrategy. SelectFile (PrepareFile) searches the
// servers afresh from server 0; StartFile starts the upload on its worker.
// The upload's events come back here as EVT_TASK_PROGRESS and
// EVT_TASK_FINISHED and are queued on to the caller under the caller's types.
// A failed upload is started again up to `retryCount` times, each time on the
// first server that answers then; only the last outcome reaches the caller.
// A cancelled upload is neither restarted nor reported as failed.
#pragma once

#include "delivery/FileListStrategy.h"
#include "transfer/TransferSetup.h"

#include <functional>
#include <memory>

// The kinds of files and of their servers.
inline constexpr const char* kUploadKindOrder = "order";
inline constexpr const char* kUploadKindData = "data";
inline constexpr const char* kUploadKindFinish = "finish";

// Makes the upload for one server: CreateFileUpload unless a test sets
// another.
using UploadFactory = std::function<std::unique_ptr<FileUpload>(
    const Url& url, const wxString& user, const wxString& password)>;

class FTPStrategy : public FileListStrategy {
public:
    // What file 0 of the list is: the order document (kind "order") or a
    // data file like the others.
    enum FirstFile { kFirstFileIsData, kFirstFileIsOrder };
    // The restarts an order export allows each file.
    static constexpr unsigned kOrderRetries = 1;

    // An order export makes it with kOrderRetries and kFirstFileIsOrder.
    FTPStrategy(unsigned retryCount, FirstFile firstFile);
    // Waits for a running upload to end on its own.
    ~FTPStrategy() override;

    // Finds the first server of the current file's kind that answers
    // (FileUpload::CheckConnection; only FTP probes) and keeps its upload.
    // None: adds the connection failure message, kTransferRepeatable.
    int PrepareFile() override;
    // "Übertrage Datei <current + 1> von <count>".
    wxString GetStatusText() const override;
    // Starts the prepared upload of the current file. Without one adds
    // "Nicht initialisiert.", without an entry "Ungültiger Zustand.", when
    // its worker does not start the transfer failure message; each with
    // kTransferFailed.
    int StartFile(wxEvtHandler* handler, wxEventType finishedType, wxEventType progressType,
                  unsigned scale) override;
    // Stops the running upload and waits for it; false without an upload.
    bool Cancel() override;

    void SetUploadFactory(UploadFactory factory);

private:
    wxString GetFileKind() const;
    // Waits for the upload's worker, closes and deletes the upload.
    void DropUpload();
    void OnUploadProgress(wxCommandEvent& event);
    void OnUploadFinished(wxCommandEvent& event);

    UploadFactory factory_;
    std::unique_ptr<FileUpload> upload_; // of the server found for the current file
    const unsigned retryCount_;
    const FirstFile firstFile_;
    // The last StartFile's arguments, for forwarding and for restarts.
    wxEvtHandler* handler_ = nullptr;
    wxEventType finishedType_ = wxEVT_NULL;
    wxEventType progressType_ = wxEVT_NULL;
    unsigned scale_ = 0;
    unsigned retriesDone_ = 0; // restarts of the current file
    bool cancelled_ = false;
};
