/*
 * Feeds byte counts to TransferProgress and checks which values come out as events. A value is the
 * done part of the total on the given scale, rounded to the nearest whole number, and it is posted
 * only if it is greater than the last one. The events are queued, so they have to be pumped before
 * the log is read.
 */
#include "transfer/TransferProgress.h"

#include "tests/support/TransferTestSupport.h"
#include "tests/support/EventPump.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

TEST(TransferProgressTest, PostsOnlyGrowingValuesOnTheScale)
{
    struct Case {
        const char* what;
        unsigned scale;
        curl_off_t total;
        std::vector<curl_off_t> reports;
        std::vector<int> posted;
    };
    // On the fine scale, 2 of 3 bytes give 6666.67, posted as 6667. When 2000 of 1000 bytes are
    // reported, the value stops at 100, so 3000 adds nothing.
    const Case kCases[] = {
        // 4 bytes give 0 (not sent), 5 give 0.5, rounded to 1, 10 give 1 again.
        {"rounding", 100, 1000, {4, 5, 10, 1000}, {1, 100}},
        {"unknown size", 100, 0, {0, 5, 10, 1000}, {}},
        {"fine scale", 10000, 3, {1, 2, 3}, {3333, 6667, 10000}},
        {"repeats", 100, 1000, {1000, 1000, 1000}, {100}},
        {"falling back", 100, 1000, {600, 500, 1000}, {60, 100}},
        {"more than promised", 100, 1000, {500, 2000, 3000}, {50, 100}},
        {"nothing moved", 100, 1000, {0, 0}, {}},
    };
    for (const Case& c : kCases) {
        TransferEventLog log;
        TransferProgress progress(&log, kProgressEvent, c.scale);
        for (curl_off_t done : c.reports)
            progress.OnCurlProgress(c.total, done);
        PumpPendingEvents();
        EXPECT_EQ(log.progress, c.posted) << c.what;
        EXPECT_FALSE(log.nonZeroId) << c.what;
    }
}

TEST(TransferProgressTest, NoEventTypeMeansNoEvents)
{
    TransferEventLog log;
    TransferProgress progress(&log, 0, 100);
    // With an event type set, these reports would give 1, 50 and 100; type 0 switches them all
    // off.
    for (curl_off_t done : {10, 500, 1000})
        progress.OnCurlProgress(1000, done);
    PumpPendingEvents();
    EXPECT_TRUE(log.progress.empty());
}
