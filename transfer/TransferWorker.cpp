#include "transfer/TransferWorker.h"

TransferWorker::TransferWorker(wxCurlBase& client) : client_(client) {}

TransferWorker::~TransferWorker()
{
    Wait();
}

bool TransferWorker::Start(std::unique_ptr<TransferThread> next)
{
    Wait();
    // The abort request is cleared here, before the worker exists, and never
    // by the worker: a Cancel that comes right after this call still stops
    // the transfer, however late the worker gets to it.
    client_.ClearAbort();
    if (next->Run() != wxTHREAD_NO_ERROR)
        return false;
    thread_ = std::move(next);
    return true;
}

bool TransferWorker::Wait()
{
    if (std::unique_ptr<TransferThread> ending = std::move(thread_))
        ending->Wait(wxTHREAD_WAIT_BLOCK);
    return true;
}

bool TransferWorker::Cancel()
{
    if (thread_) {
        client_.RequestAbort();
        Wait();
    }
    return true;
}
