// The scrambled-file format the lab's server exchanges with us (the order
// document written, update data and voucher answers read). Obfuscation only:
// the key travels in clear in every file.
//
//   "VL" + big-endian uint32 (payload length + 8)   optional header, 6 bytes
//   8 key bytes, in clear
//   the payload in thin-ICE blocks, electronic-codebook mode; the last block
//   completed with the pad byte
//
// A reader that finds the header delivers exactly the payload; without one
// it delivers every decrypted block, padding included.
#pragma once

#include "foundation/CryptInputStream.h"
#include "foundation/CryptOutputStream.h"

#include <cstdint>
#include <memory>

class wxInputStream;
class wxOutputStream;

// Writes the header (only when `payloadLength` is not 0) and a fresh random
// key to `target`, then returns the stream that scrambles the payload. Null
// when `target` is not in a good state. Close or destroy the result before
// the target. The results of the clear writes are left in the target's state.
std::unique_ptr<CryptOutputStream> OpenScrambledOutput(wxOutputStream& target,
                                                       uint32_t payloadLength,
                                                       unsigned char padByte);

// The same with the 8 given key bytes instead of random ones (for tests and
// tools that need a reproducible file).
std::unique_ptr<CryptOutputStream> OpenScrambledOutput(wxOutputStream& target,
                                                       uint32_t payloadLength,
                                                       unsigned char padByte,
                                                       const unsigned char* key);

// Reads the header (when `withHeader`) and the key from `source`, then
// returns the stream that unscrambles the payload. Null when `source` is not
// in a good state or fewer than 8 key bytes follow. With `withHeader`, six
// bytes are always consumed; when they are not "VL" and a length, no limit
// applies (the data read then is meaningless, and the caller's parser fails
// on it). A header number of 8 or below sets no limit either. `source` must
// outlive the result.
std::unique_ptr<CryptInputStream> OpenScrambledInput(wxInputStream& source, bool withHeader);
