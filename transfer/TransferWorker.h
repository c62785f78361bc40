// Holds the worker thread of a transfer object: starts it, waits for it,
// cancels it. Every call comes from the GUI thread.
//
// Waiting blocks without dispatching window messages: the worker only queues
// events, so it never needs the GUI thread to finish. After Wait or Cancel
// the worker's finished event has been queued to its receiver.
#pragma once

#include "transfer/TransferThread.h"

#include <memory>

class TransferWorker {
public:
    // `client` is the one the workers drive; it must outlive this object.
    explicit TransferWorker(wxCurlBase& client);
    // Waits for a running worker to end on its own.
    ~TransferWorker();
    TransferWorker(const TransferWorker&) = delete;
    TransferWorker& operator=(const TransferWorker&) = delete;

    // Waits for the previous worker (without stopping it), then runs `next`.
    // False when the thread could not be started; then no event will come.
    bool Start(std::unique_ptr<TransferThread> next);

    // Waits until the worker has ended and deletes it. Always true.
    bool Wait();

    // Asks the running worker's transfer to stop, then waits as Wait. Does
    // nothing without a worker. Always true.
    bool Cancel();

private:
    wxCurlBase& client_;
    std::unique_ptr<TransferThread> thread_;
};
