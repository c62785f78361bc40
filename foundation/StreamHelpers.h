// Small tools around wx byte streams: block copying, complete writes and
// reads, and the integer sort comparator. Used wherever files are copied,
// checked or packed, and under the scrambled streams.
//
// None of them flushes, closes or throws; failures show only in the counts
// they return and in the error state left in the streams. Byte counts are
// 64-bit, so files beyond 4 GiB are counted correctly.
#pragma once

#include <cstddef>
#include <cstdint>

class wxInputStream;
class wxOutputStream;

// Copies `in` into `out` in blocks of 64 KiB until either stream leaves its
// good state (end of input, read or write error) or a block is written only
// in part. Returns the number of bytes written to `out`.
uint64_t CopyStream(wxInputStream& in, wxOutputStream& out);

// Writes `length` bytes, repeating the write for the remainder until all are
// written, the stream is no longer good, or a write makes no progress.
// Returns the number of bytes written.
size_t WriteFully(wxOutputStream& out, const void* data, size_t length);

// Reads up to `length` bytes, repeating the read for the remainder until all
// are read, the stream is no longer good (end of data or error), or a read
// delivers nothing. Returns the number of bytes read.
size_t ReadFully(wxInputStream& in, void* data, size_t length);

// Sort comparator for integer arrays: negative, 0 or positive as a is less
// than, equal to or greater than b. The value is a - b wherever that fits in
// 32 bits; beyond it the sign stays right instead of overflowing.
int32_t CompareInts(int a, int b);
