// Delivers an order by copying its files into a folder: the root of the
// drive the user chose (a stick, a card, a disk). A copy never replaces a
// file of the same name, and one that fails half-way (a full stick, a
// pulled card) leaves nothing behind, so the user can repeat the step; the
// copies made before it are removed by RemoveDelivered when the run fails.
#pragma once

#include "delivery/FileListStrategy.h"

#include <vector>

class FileStrategy : public FileListStrategy {
public:
    explicit FileStrategy(const wxString& targetFolder);

    // Nothing to prepare: kTransferReady.
    int PrepareFile() override;
    // "Schreibe Datei <current + 1> von <count>".
    wxString GetStatusText() const override;
    // Copies the current file to the folder under its destination name, on
    // the calling thread, then queues the finished event. A failed copy adds
    // "Fehler beim Kopieren der Datei." and still answers kTransferReady
    // (its finished event carries 0), or, when the folder is full,
    // read-only or not permitted, that cause with the folder in German
    // (WriteFailureText); without an entry it adds "Ungültiger Zustand."
    // and answers kTransferFailed. No progress events.
    int StartFile(wxEvtHandler* handler, wxEventType finishedType, wxEventType progressType,
                  unsigned scale) override;
    // A copy cannot be stopped: false.
    bool Cancel() override;
    // Removes the files this strategy copied into the folder.
    void RemoveDelivered() override;

private:
    wxString targetFolder_;
    std::vector<wxString> delivered_; // the copies made, in order
};
