/*
 * Makes a delivery step current only after checking its index, and reports a step's outcome as a
 * queued event, so the handler runs later from the event loop.
 */
#include "delivery/TransferStrategy.h"

int TransferStrategy::SelectFile(unsigned index)
{
    if (index < GetFileCount()) {
        current_ = index;
        return PrepareFile();
    }
    errors_.Add(wxString::Format("Interner Fehler: %u/%u", index, GetFileCount()));
    return kTransferFailed;
}

void TransferStrategy::PostFinished(wxEvtHandler* handler, wxEventType finishedType, bool success)
{
    // The event must come from the heap: wxQueueEvent takes it over and deletes it after delivery.
    wxCommandEvent* event = new wxCommandEvent(finishedType, 0);
    event->SetInt(success ? 1 : 0);
    wxQueueEvent(handler, event);
}
