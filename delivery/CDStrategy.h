// Delivers an order on one blank CD/DVD: all files go onto the disc in a
// single writing run, so the whole disc is one transfer step.
//
// Use as every TransferStrategy: AddFile for every file, then SelectFile(0)
// (PrepareFile sets the label "VELLORA20" and looks for a burner with a blank
// disc; kTransferRepeatable asks the user for a blank disc and may be
// repeated), StartFile, and the finished event; Cancel stops a run that is
// going on (its finished event then follows, a failure without a text of
// its own). The disc is ejected after every run, which lets go of the
// drive. A burner that writes nothing more for the layer's bound ends the
// run with a message that names it.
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
    // Stops a writing run; false when none is going on.
    bool Cancel() override;

private:
    void OnBurnFinished(wxCommandEvent& event);

    std::unique_ptr<CDWriter> writer_;
    wxEvtHandler* handler_ = nullptr;
    wxEventType finishedType_ = wxEVT_NULL;

    wxDECLARE_EVENT_TABLE();
};
