/*
 * Checks how the available memory is parsed from meminfo text, with 0 for a missing, empty or zero
 * entry, and that the real system reports some.
 */
#include "foundation/platform/AvailableMemory.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(AvailableMemoryTest, ComesFromMemAvailable)
{
    struct Case {
        const char* meminfo;
        uint64_t bytes;
    };
    // A kB here is 1024 bytes, hence the shift by 10: 9513252 becomes 9741570048.
    const Case kCases[] = {
        {"MemTotal:       16318464 kB\nMemFree:         1022004 kB\n"
         "MemAvailable:    9513252 kB\nBuffers:          301444 kB\n",
         uint64_t(9513252) << 10},
        {"MemAvailable: 0 kB\n", 0},
        {"MemTotal: 100 kB\nMemFree: 50 kB\n", 0}, // an old kernel: no such line
        {"MemAvailable:\n", 0},
        {"", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.meminfo);
        EXPECT_EQ(ParseMemAvailable(c.meminfo), c.bytes);
    }
    // The system's own figure, whichever source gave it.
    EXPECT_GT(ReadAvailableMemory(), 0u);
}
