/*
 * Puts a clear prefix in front of a scrambled payload, or takes it off again, and leaves the
 * payload itself to a cipher stream built on the same underlying stream. The output overload
 * without a key draws one and delegates to the other, so both give the same layout. Order matters:
 * header, key and payload follow one another with no separators, so the prefix must be fully
 * written or read before the cipher stream is used.
 */
#include "foundation/ScrambledStream.h"

#include "foundation/Arithmetic.h"
#include "foundation/StreamHelpers.h"

#include <wx/stream.h>

namespace {

constexpr size_t kKeySize = 8;
constexpr size_t kHeaderSize = 6;

} // namespace

std::unique_ptr<CryptOutputStream> OpenScrambledOutput(wxOutputStream& target,
                                                       uint32_t payloadLength,
                                                       unsigned char padByte)
{
    // The key bytes are drawn as the server's counterpart expects them: the
    // low 8 bits of a random value from 0 to 32767 divided by 127.
    unsigned char key[kKeySize];
    // The mask matters only at the top of the range: 32767 / 127 is 258, which becomes 2.
    for (unsigned char& byte : key)
        byte = static_cast<unsigned char>((RandomInt() / 127) & 0xff);
    return OpenScrambledOutput(target, payloadLength, padByte, key);
}

std::unique_ptr<CryptOutputStream> OpenScrambledOutput(wxOutputStream& target,
                                                       uint32_t payloadLength,
                                                       unsigned char padByte,
                                                       const unsigned char* key)
{
    if (!target.IsOk())
        return nullptr;
    if (payloadLength != 0) {
        // The count covers the key too: a payload of 100 bytes gives 108, stored as 00 00 00 6C.
        const uint32_t number = payloadLength + 8;
        const unsigned char header[kHeaderSize] = {
            'V', 'L',
            static_cast<unsigned char>(number >> 24), static_cast<unsigned char>(number >> 16),
            static_cast<unsigned char>(number >> 8), static_cast<unsigned char>(number),
        };
        target.Write(header, kHeaderSize);
    }
    target.Write(key, kKeySize);
    auto stream = std::make_unique<CryptOutputStream>(target, 0, key);
    stream->SetPadByte(padByte);
    return stream;
}

std::unique_ptr<CryptInputStream> OpenScrambledInput(wxInputStream& source, bool withHeader)
{
    if (!source.IsOk())
        return nullptr;
    uint32_t limit = 0;
    if (withHeader) {
        unsigned char header[kHeaderSize];
        // The length test comes first so that a short read never leads to examining unset header
        // bytes.
        if (ReadFully(source, header, kHeaderSize) == kHeaderSize && header[0] == 'V' &&
            header[1] == 'L') {
            // Widening before the shift keeps a first byte of 0x80 or more out of a signed int's
            // sign bit.
            const uint32_t number = (uint32_t(header[2]) << 24) | (uint32_t(header[3]) << 16) |
                                    (uint32_t(header[4]) << 8) | uint32_t(header[5]);
            // Below 8 this wraps to a huge limit, in effect none.
            limit = number - 8;
        }
    }
    unsigned char key[kKeySize];
    if (ReadFully(source, key, kKeySize) < kKeySize)
        return nullptr;
    auto stream = std::make_unique<CryptInputStream>(source, 0, key);
    // Zero means either that no header was recognised or that its number was exactly 8.
    if (limit != 0)
        stream->SetLimit(limit);
    return stream;
}
