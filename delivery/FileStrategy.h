// Delivers an order by copying its files into a folder: the root of the
// drive the user chose (a stick, a card, a disk). A copy never replaces a
// file of the same name, and one that fails half-way (a full stick, a
// pulled card) leaves nothing behind, so the user can repeat the step; the
// copies made before it are removed by RemoveDelivered when the run fails.
//
// A run killed at any step leaves in the folder only names that prove
// themselves the program's: before the first copy the run claims its name
// there with a hidden work file (WorkFileNames.h, ".auftrag") that it holds
// locked while it lives; every file of the run is named "<run name>-..."
// (the order's files) or is a hidden work file of such a name; and the
// first file (the order document) is copied first but takes its name last,
// after every other file is whole, just before the claim goes. The next
// run into the folder, or the designer's next start for the drives it
// offers (RemoveAbandonedOrders), removes what a run whose claim nobody
// holds left: its document first, then its other files, then the claim.
#pragma once

#include "foundation/platform/FileDescriptor.h"
#include "delivery/FileListStrategy.h"

#include <memory>
#include <string>
#include <vector>

class SafeFileWriter;

class FileStrategy : public FileListStrategy {
public:
    // `runName` is the start all the run's file names share before a '-'
    // (an order's base name); empty: the first file's name.
    explicit FileStrategy(const wxString& targetFolder, const wxString& runName = wxString());
    ~FileStrategy() override;

    // Nothing to prepare: kTransferReady.
    int PrepareFile() override;
    // "Schreibe Datei <current + 1> von <count>".
    wxString GetStatusText() const override;
    // Copies the current file to the folder under its destination name, on
    // the calling thread, then queues the finished event (the first file of
    // several takes its name with the last one). A failed copy adds "Fehler
    // beim Kopieren der Datei." and still answers kTransferReady (its
    // finished event carries 0), or, when the folder is full, read-only or
    // not permitted, that cause with the folder in German
    // (WriteFailureText); without an entry it adds "Ungültiger Zustand."
    // and answers kTransferFailed. No progress events.
    int StartFile(wxEvtHandler* handler, wxEventType finishedType, wxEventType progressType,
                  unsigned scale) override;
    // A copy cannot be stopped: false.
    bool Cancel() override;
    // Removes the files this strategy copied into the folder (the first
    // file first) and then its claim.
    void RemoveDelivered() override;

    // Removes what runs that nobody runs any more (killed, or ended with
    // the process) left in `folder`; runs that live, and everything whose
    // name does not prove it a run's, stay.
    static void RemoveAbandonedOrders(const wxString& folder);

private:
    // Claims the run's name in the folder (once); false with the errno.
    bool Claim(int* error);
    // Drops the claim: the run's files are whole, or gone.
    void Unclaim();

    wxString targetFolder_;
    wxString runName_;
    std::vector<wxString> delivered_; // the copies made, in order
    // The first file, written but not yet under its name, and that name.
    std::unique_ptr<SafeFileWriter> first_;
    wxString firstTarget_;
    std::string claimPath_;
    FileDescriptor claim_;
};
