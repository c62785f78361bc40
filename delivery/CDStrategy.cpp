#include "delivery/CDStrategy.h"

#include "foundation/ProgramEvents.h"
#include "delivery/BurnLayer.h"
#include "delivery/CDWriterFactory.h"

wxBEGIN_EVENT_TABLE(CDStrategy, TransferStrategy)
    EVT_COMMAND(wxID_ANY, EVT_TASK_FINISHED, CDStrategy::OnBurnFinished)
wxEND_EVENT_TABLE()

CDStrategy::CDStrategy() : writer_(MakeCDWriter()) {}

// The writer goes first: it waits for a run that is still going, and the
// event that run queues here is dropped with the handler.
CDStrategy::~CDStrategy()
{
    writer_.reset();
}

int CDStrategy::PrepareFile()
{
    writer_->SetVolumeId(wxS("VELLORA20"));
    switch (writer_->Prepare()) {
    case kCDReady:
        return kTransferReady;
    case kCDNoBurner:
        errors_.Add(wxString::FromUTF8("Kein CD-Brenner gefunden."));
        return kTransferFailed;
    default:
        writer_->Eject();
        errors_.Add(wxString::FromUTF8("Bitte legen Sie eine leere CD/DVD in das Laufwerk ein."));
        return kTransferRepeatable;
    }
}

bool CDStrategy::AddFile(const wxString& source, const wxString& destination)
{
    return writer_->AddFile(source, destination);
}

wxString CDStrategy::GetStatusText() const
{
    return wxString::FromUTF8("Brenne Daten auf CD...");
}

int CDStrategy::StartFile(wxEvtHandler* handler, wxEventType finishedType, wxEventType,
                          unsigned)
{
    this->handler_ = handler;
    this->finishedType_ = finishedType;
    switch (writer_->Write(this, EVT_TASK_FINISHED)) {
    case kCDWriteStarted:
        return kTransferReady;
    case kCDWriteNoSpace:
        errors_.Add(wxString::FromUTF8("Auf der CD/DVD ist nicht genug Platz für die Vellora-Daten. "
                                       "Bitte verwenden Sie eine andere CD/DVD."));
        return kTransferRepeatable;
    default:
        errors_.Add(wxString::FromUTF8("CD/DVD konnte nicht geschrieben werden."));
        return kTransferFailed;
    }
}

void CDStrategy::OnBurnFinished(wxCommandEvent& event)
{
    writer_->Eject();
    const bool success = event.GetInt() == 0;
    if (event.GetInt() == kBurnUnfinished)
        errors_.Add(wxString::FromUTF8(
            "Der Brenner hat das Ende des Brennvorgangs nicht gemeldet: Die CD/DVD ist "
            "vermutlich unbrauchbar. Bitte starten Sie den Designer neu, bevor Sie noch einmal "
            "brennen; bis dahin bleibt der Brenner belegt."));
    else if (!success)
        errors_.Add(wxString::FromUTF8("Der Brennvorgang war nicht erfolgreich."));
    PostFinished(handler_, finishedType_, success);
}
