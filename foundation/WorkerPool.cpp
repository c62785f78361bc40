/*
 * Jobs wait in a deque; each worker loops in Work, taking the front one and running it without the
 * lock. The mutex guards jobs_, running_ and stopping_, while wake_ signals workers and idle_
 * signals Wait. threads_ is touched outside the mutex, so Add must not run on two threads at once.
 */
#include "foundation/WorkerPool.h"

#include <algorithm>
#include <utility>

WorkerPool::WorkerPool(int threads) : threadCount_(std::max(threads, 1)) {}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

int WorkerPool::GetProcessorCount()
{
    return std::max(int(std::thread::hardware_concurrency()), 1);
}

int WorkerPool::GetThreadCount(int busy)
{
    return std::clamp(GetProcessorCount() - std::max(busy, 0), 1, 8);
}

void WorkerPool::Add(std::function<void()> job, bool first)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (first)
            jobs_.push_front(std::move(job));
        else
            jobs_.push_back(std::move(job));
    }
    if (threads_.empty())
        for (int i = 0; i < threadCount_; ++i)
            threads_.emplace_back([this] { Work(); });
    wake_.notify_one();
}

void WorkerPool::CancelWaiting()
{
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.clear();
    // With no job running, no worker would reach the notification in Work, so a waiter is woken
    // here.
    idle_.notify_all();
}

void WorkerPool::Wait()
{
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void WorkerPool::Work()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_)
            return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Counted before unlocking, or Wait could return while this job has left the deque but not
        // run.
        ++running_;
        lock.unlock();
        job();
        // What the job holds goes here, on the worker, not under the lock.
        job = nullptr;
        lock.lock();
        --running_;
        if (jobs_.empty() && running_ == 0)
            idle_.notify_all();
    }
}
