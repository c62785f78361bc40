/*
 * Frames a transfer on a joinable worker: attach the progress sink, run the derived class's
 * Transfer, detach the sink, post the finished event.
 */
#include "order/transfer/TransferThread.h"

#include "foundation/EventProgressMonitor.h"

TransferThread::TransferThread(wxCurlBase& client, const wxString& localFile,
                               const TransferEvents& events)
    : wxThread(wxTHREAD_JOINABLE), localFile(localFile), client(client),
      receiver(events.receiver), finishedType(events.finishedType),
      progress(events.receiver, events.progressType, events.scale)
{
}

wxThread::ExitCode TransferThread::Entry()
{
    client.SetProgressSink(&progress);
    const bool succeeded = Transfer();
    // The sink is a member of this thread while the client outlives it, so the client must not
    // keep the pointer.
    client.SetProgressSink(nullptr);
    PostProgressEvent(receiver, finishedType, 0, succeeded ? 1 : 0);
    return nullptr;
}
