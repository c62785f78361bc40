/*
 * Runs the copy, read and write loops against scripted streams that can limit the bytes per call
 * and fail after a set total. The returned count is compared with the bytes that really moved, so
 * a partial transfer must report its exact length. CompareInts is checked apart from the streams,
 * at the ends of the integer range and as a sort order.
 */
#include "foundation/StreamHelpers.h"
#include "tests/foundation/TestStreams.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <algorithm>
#include <vector>

TEST(CopyStreamTest, EmptyInputCopiesNothing)
{
    ScriptedInputStream in("");
    ScriptedOutputStream out;
    EXPECT_EQ(CopyStream(in, out), 0u);
    // Nothing to copy means that the output is not even called with an empty block.
    EXPECT_EQ(out.Calls(), 0u);
    EXPECT_TRUE(out.Data().empty());
}

TEST(CopyStreamTest, CopiesIn64KiBlocks)
{
    const std::string data = PatternBytes(70000);
    ScriptedInputStream in(data);
    ScriptedOutputStream out;
    EXPECT_EQ(CopyStream(in, out), 70000u);
    EXPECT_EQ(in.Deliveries(), (std::vector<size_t>{65536, 4464}));
    EXPECT_EQ(out.Data(), data);
}

TEST(CopyStreamTest, StopsWhereTheOutputFails)
{
    const std::string data = PatternBytes(200000);
    ScriptedInputStream in(data);
    // SIZE_MAX leaves the single write unlimited, and the output fails after 100000 bytes. That
    // point lies 34464 bytes into the second block, so the count includes part of a block.
    ScriptedOutputStream out(SIZE_MAX, 100000);
    EXPECT_EQ(CopyStream(in, out), 100000u);
    EXPECT_EQ(out.Data(), data.substr(0, 100000));
    // The block that failed was the second; nothing was read after it.
    EXPECT_EQ(in.Consumed(), 2u * 65536);
}

TEST(CopyStreamTest, StopsOnReadError)
{
    ScriptedInputStream in(PatternBytes(100));
    in.FailReads();
    ScriptedOutputStream out;
    EXPECT_EQ(CopyStream(in, out), 0u);
    EXPECT_EQ(in.GetLastError(), wxSTREAM_READ_ERROR);
}

TEST(WriteFullyTest, RepeatsShortWrites)
{
    const std::string data = PatternBytes(1000);
    ScriptedOutputStream out(3);
    EXPECT_EQ(WriteFully(out, data.data(), data.size()), 1000u);
    EXPECT_EQ(out.Data(), data);
    // 333 writes of 3 bytes make 999, and one more carries the last byte.
    EXPECT_EQ(out.Calls(), 334u);
}

TEST(WriteFullyTest, ReturnsWhatWasWrittenBeforeAFailure)
{
    const std::string data = PatternBytes(1000);
    ScriptedOutputStream out(3, 500);
    EXPECT_EQ(WriteFully(out, data.data(), data.size()), 500u);
    EXPECT_FALSE(out.IsOk());
}

TEST(ReadFullyTest, RepeatsShortReads)
{
    const std::string data = PatternBytes(1000);
    ScriptedInputStream in(data, 3);
    // The string must have its full size beforehand, because ReadFully writes into it through a
    // pointer.
    std::string got(1000, '\0');
    EXPECT_EQ(ReadFully(in, &got[0], got.size()), 1000u);
    EXPECT_EQ(got, data);
}

TEST(ReadFullyTest, StopsAtTheEnd)
{
    ScriptedInputStream in(PatternBytes(10), 3);
    char buffer[64];
    EXPECT_EQ(ReadFully(in, buffer, sizeof buffer), 10u);
    EXPECT_TRUE(in.Eof());
    // Reading again at the end is allowed and gives 0.
    EXPECT_EQ(ReadFully(in, buffer, sizeof buffer), 0u);
}

TEST(CompareIntsTest, SortsAndKeepsTheSignAtTheExtremes)
{
    EXPECT_EQ(CompareInts(5, 3), 2);
    EXPECT_EQ(CompareInts(3, 5), -2);
    EXPECT_EQ(CompareInts(7, 7), 0);
    // The plain difference would overflow here, since INT32_MAX + 1 does not fit in 32 bits, so
    // the result is checked for its sign and not for a value.
    EXPECT_GT(CompareInts(INT32_MAX, -1), 0);
    EXPECT_LT(CompareInts(INT32_MIN, 1), 0);

    std::vector<int> values = {40, -3, 12, 0, 96};
    std::sort(values.begin(), values.end(), [](int a, int b) { return CompareInts(a, b) < 0; });
    EXPECT_EQ(values, (std::vector<int>{-3, 0, 12, 40, 96}));
}
