// Runs queued jobs on a few worker threads at normal priority, for work
// the user waits for that splits into independent pieces: the overview's
// photos, the order export's cut-outs. The threads start with the first
// job and end with the pool. Jobs run in the order they were added, except
// that a job added `first` goes before all waiting ones.
//
// Use: Add from one thread; CancelWaiting drops the jobs not started; Wait
// blocks until every job added has run. The destructor drops the waiting
// jobs and waits for the running ones, so no job outlives the pool.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    // `threads` at least 1.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Add(std::function<void()> job, bool first = false);
    void CancelWaiting();
    void Wait();

    // The processors of this machine, at least 1.
    static int GetProcessorCount();
    // The workers a pool of this program runs: one per processor, less the
    // `busy` ones that the program's other threads keep working meanwhile
    // (the GUI thread drawing beside the overview's workers; none where the
    // caller only waits for the pool, as the order export does), at least
    // one and at most eight: each worker holds a decoded photo or two, and
    // beyond eight they only wait for memory.
    static int GetThreadCount(int busy = 0);

private:
    void Work();

    const int threadCount_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    int running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
