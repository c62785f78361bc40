// The worker pool: every job runs once, Wait returns when all have run, a
// job added first overtakes the waiting ones, a cancel drops what has not
// started, the pool's end waits for the running job, and the thread count
// every pool of the program asks stays within one to eight.
#include "foundation/WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(WorkerPoolTest, RunsEveryJobOnceAndWaitsForAll)
{
    WorkerPool pool(4);
    std::vector<std::atomic<int>> runs(200);
    for (auto& count : runs)
        pool.Add([&count] { ++count; });
    pool.Wait();
    for (size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(runs[i].load(), 1) << i;
    // A second round on the same threads.
    for (auto& count : runs)
        pool.Add([&count] { ++count; });
    pool.Wait();
    EXPECT_EQ(runs[0].load(), 2);
    EXPECT_EQ(runs[199].load(), 2);
}

// One thread, held by a gate: what waits behind it runs in queue order.
TEST(WorkerPoolTest, FirstOvertakesAndCancelDropsTheWaiting)
{
    std::mutex gate;
    std::vector<int> order;
    std::mutex orderMutex;
    auto record = [&](int n) {
        return [&, n] {
            std::lock_guard<std::mutex> lock(orderMutex);
            order.push_back(n);
        };
    };
    {
        WorkerPool pool(1);
        std::unique_lock<std::mutex> held(gate);
        std::atomic<bool> started{false};
        pool.Add([&] {
            started = true;
            std::lock_guard<std::mutex> wait(gate);
        });
        while (!started) {
        }
        pool.Add(record(1));
        pool.Add(record(2));
        pool.Add(record(3), true);
        held.unlock();
        pool.Wait();
        EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));

        order.clear();
        held.lock();
        started = false;
        pool.Add([&] {
            started = true;
            std::lock_guard<std::mutex> wait(gate);
        });
        while (!started) {
        }
        pool.Add(record(4));
        pool.CancelWaiting();
        held.unlock();
        pool.Wait();
        EXPECT_TRUE(order.empty());

    }
}

TEST(WorkerPoolTest, TheEndWaitsForTheRunningJob)
{
    std::atomic<bool> release{false};
    std::atomic<bool> done{false};
    std::thread releaser;
    {
        WorkerPool pool(2);
        std::atomic<bool> started{false};
        pool.Add([&] {
            started = true;
            while (!release) {
            }
            done = true;
        });
        while (!started) {
        }
        releaser = std::thread([&] { release = true; });
    }
    EXPECT_TRUE(done);
    releaser.join();
}

// The one rule every pool of the program asks: a worker per processor less
// those other threads keep busy, never none (a pool without threads would
// never run a job), never more than eight.
TEST(WorkerPoolTest, ThreadCountKeepsOneToEightWorkers)
{
    const int processors = WorkerPool::GetProcessorCount();
    for (const int busy : {-1, 0, 1, 2, processors - 1, processors, processors + 5}) {
        const int count = WorkerPool::GetThreadCount(busy);
        EXPECT_GE(count, 1) << busy;
        EXPECT_LE(count, 8) << busy;
        EXPECT_LE(count, std::max(processors - std::max(busy, 0), 1)) << busy;
        EXPECT_GE(count, std::min(processors - std::max(busy, 0), 8)) << busy;
    }
    EXPECT_EQ(WorkerPool::GetThreadCount(), WorkerPool::GetThreadCount(0));
}

} // namespace
