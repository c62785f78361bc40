/*
 * Frames each background transfer: attaches the progress sink, runs Transfer, detaches the sink
 * and posts the result.
 */
#include "transfer/TransferThread.h"

#include "foundation/EventProgressMonitor.h"

TransferThread::TransferThread(wxCurlBase& client, const wxString& localFile,
                               const TransferEvents& events)
    : wxThread(wxTHREAD_JOINABLE), localFile_(localFile), client_(client),
      receiver_(events.receiver), finishedType_(events.finishedType),
      progress_(events.receiver, events.progressType, events.scale)
{
}

wxThread::ExitCode TransferThread::Entry()
{
    client_.SetProgressSink(&progress_);
    const bool succeeded = Transfer();
    // The client outlives this thread object and would otherwise keep a pointer to its progress_
    // member after deletion.
    client_.SetProgressSink(nullptr);
    PostProgressEvent(receiver_, finishedType_, 0, succeeded ? 1 : 0);
    return nullptr;
}
