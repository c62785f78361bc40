// Delivers an order by copying its files into a folder: the root of the
// drive the user chose (a stick, a card, a disk). A copy never replaces a
// file of the same name, and one that fails half-way (a full stick, a
// pulled card) leaves nothing behind, so the user can repeat the step.
#pragma once

#include "order/document/FileListStrategy.h"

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
    // (its finished event carries 0); without an entry it adds "Ungültiger
    // Zustand." and answers kTransferFailed. No progress events.
    int StartFile(wxEvtHandler* handler, wxEventType finishedType, wxEventType progressType,
                  unsigned scale) override;
    // A copy cannot be stopped: false.
    bool Cancel() override;

private:
    wxString targetFolder;
};
