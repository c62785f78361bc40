/*
 * Moves bytes between wx streams by looping over partial transfers, the block copy passing each
 * block it reads to the complete-write loop, and separately compares integers through a 64-bit
 * difference.
 */
#include "foundation/StreamHelpers.h"

#include <wx/stream.h>

#include <limits>
#include <vector>

namespace {
constexpr size_t kCopyBlock = 65536;
}

uint64_t CopyStream(wxInputStream& in, wxOutputStream& out)
{
    std::vector<char> buffer(kCopyBlock);
    uint64_t count = 0;
    while (in.IsOk() && out.IsOk()) {
        in.Read(buffer.data(), buffer.size());
        const size_t got = in.LastRead();
        if (got == 0)
            break;   // end of data or an error; a stream that stalls ends the copy too
        // The last block can arrive with the input already at its end, so it is written before the
        // loop tests the streams again.
        const size_t written = WriteFully(out, buffer.data(), got);
        count += written;
        if (written < got)
            break;
    }
    return count;
}

size_t WriteFully(wxOutputStream& out, const void* data, size_t length)
{
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < length) {
        out.Write(bytes + done, length - done);
        const size_t step = out.LastWrite();
        // Counted before the state check, so bytes accepted by a write that also failed are
        // included.
        done += step;
        if (step == 0 || !out.IsOk())
            break;
    }
    return done;
}

size_t ReadFully(wxInputStream& in, void* data, size_t length)
{
    char* bytes = static_cast<char*>(data);
    size_t done = 0;
    while (done < length) {
        in.Read(bytes + done, length - done);
        const size_t step = in.LastRead();
        // With 60 bytes left of 100 wanted, this adds 60 before the end-of-data state stops the
        // loop.
        done += step;
        if (step == 0 || !in.IsOk())
            break;
    }
    return done;
}

int32_t CompareInts(int a, int b)
{
    // Widened before subtracting: 2147483647 - (-1) gives 2147483648, clamped below to 2147483647
    // instead of overflowing.
    const int64_t difference = static_cast<int64_t>(a) - b;
    if (difference > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (difference < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(difference);
}
