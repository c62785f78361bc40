// Delivers an order on one blank CD/DVD: all files go onto the disc in a
// single writing run, so the whole disc is one transfer step.
//
// Use as every TransferStrategy: AddFile for every file, then SelectFile(0)
// (PrepareFile sets the label "VELLORA20" and looks for a burner with a blank
// disc; kTransferRepeatable asks the user for a blank disc and may be
// repeated), StartFile, and the finished event. A run cannot be cancelled.
// The disc is ejected after every run.
#pragma once

#include "delivery/CDWriter.h"
#include "delivery/TransferStrategy.h"

#include <memory>

class CDStrategy : public TransferStrategy {
public:
    // Takes its writer from MakeCDWriter (CreateCDWriter unless a test
    // installed another factory).
    CDStrategy();
    ~CDStrategy() override;

    int PrepareFile() override;
    bool AddFile(const wxString& source, const wxString& destination) override;
    unsigned GetFileCount() const override { return 1; }
    wxString GetStatusText() const override;
    // `progressType` and `scale` are not used: the run reports no progress.
    int StartFile(wxEvtHandler* handler, wxEventType finishedType, wxEventType progressType,
                  unsigned scale) override;
    bool Cancel() override { return false; }

private:
    void OnBurnFinished(wxCommandEvent& event);

    std::unique_ptr<CDWriter> writer_;
    wxEvtHandler* handler_ = nullptr;
    wxEventType finishedType_ = wxEVT_NULL;

    wxDECLARE_EVENT_TABLE();
};
