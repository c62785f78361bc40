/*
 * Runs an order's disc delivery as one transfer step and turns the writer's codes into transfer
 * results and user messages. PrepareFile labels the disc and checks the burner, and StartFile
 * remembers the caller and starts the run with this object as the event sink. The end of the run
 * arrives in OnBurnFinished, which ejects the disc, picks a message and passes the outcome on to
 * the caller.
 */
#include "delivery/CDStrategy.h"

#include "foundation/ProgramEvents.h"
#include "delivery/BurnLayer.h"
#include "delivery/CDWriterFactory.h"

// Write is given this object and EVT_TASK_FINISHED, so the writer's event lands here first and not
// at the caller.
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
    // No disc, an unwritable disc and one that is not blank share this answer. Eject opens the
    // drive for a change of disc and lets go of it, so the next PrepareFile can take it again.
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
    // Kept for OnBurnFinished, which reports to the caller under the caller's own event type after
    // the run has ended.
    this->handler_ = handler;
    this->finishedType_ = finishedType;
    switch (writer_->Write(this, EVT_TASK_FINISHED)) {
    case kCDWriteStarted:
        return kTransferReady;
    case kCDWriteNoSpace:
        errors_.Add(wxString::FromUTF8("Auf der CD/DVD ist nicht genug Platz für die Vellora-Daten. "
                                       "Bitte verwenden Sie eine andere CD/DVD."));
        return kTransferRepeatable;
    // Covers a Write without a successful Prepare as well as a run the layer did not start. No
    // finished event follows in either case, so the caller learns of the failure from this return
    // value.
    default:
        errors_.Add(wxString::FromUTF8("CD/DVD konnte nicht geschrieben werden."));
        return kTransferFailed;
    }
}

bool CDStrategy::Cancel()
{
    return writer_->Cancel();
}

void CDStrategy::OnBurnFinished(wxCommandEvent& event)
{
    // Named before the drive is let go.
    const wxString drive = writer_->GetDriveName();
    writer_->Eject();
    const int result = event.GetInt();
    const bool success = result == 0;
    const wxString taken = wxString::FromUTF8(
        " Bitte starten Sie den Designer neu, bevor Sie noch einmal brennen; bis dahin bleibt "
        "der Brenner belegt.");
    // Built ahead of the switch because two cases use it, one of them with the restart advice
    // appended.
    const wxString stalled = wxString::Format(
        wxString::FromUTF8("Der Brenner %s schreibt nicht mehr weiter; der Brennvorgang wurde "
                           "abgebrochen. Die CD/DVD ist vermutlich unbrauchbar."),
        drive);
    // Compares whole values, not single bits: a stalled run whose end was also not reported gives
    // 8 | 4 = 12 and matches its own case. A value without a case, such as kBurnWroteBadly (2) or
    // 2 | 4 = 6, gets the general text.
    switch (result) {
    case 0:
        break;
    case kBurnStalled:
        errors_.Add(stalled);
        break;
    case kBurnStalled | kBurnUnfinished:
        errors_.Add(stalled + taken);
        break;
    case kBurnCancelled:
        // Asked for: the run's end says so.
        break;
    case kBurnCancelled | kBurnUnfinished:
        errors_.Add(wxString::Format(wxString::FromUTF8("Der Brenner %s hat das Ende des "
                                                        "abgebrochenen Brennvorgangs nicht "
                                                        "gemeldet."),
                                     drive) +
                    taken);
        break;
    case kBurnUnfinished:
        errors_.Add(wxString::FromUTF8("Der Brenner hat das Ende des Brennvorgangs nicht "
                                       "gemeldet: Die CD/DVD ist vermutlich unbrauchbar.") +
                    taken);
        break;
    default:
        errors_.Add(wxString::FromUTF8("Der Brennvorgang war nicht erfolgreich."));
        break;
    }
    // Comes last, so the disc is ejected and the messages are in errors_ before the caller is
    // told. A cancelled run arrives here with success false, since its result is 16 or 20 and not
    // 0.
    PostFinished(handler_, finishedType_, success);
}
