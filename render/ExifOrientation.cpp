#include "render/ExifOrientation.h"

#include <cstring>

namespace {

// Byte order of the TIFF structure inside the segment.
class ExifReader {
public:
    ExifReader(const uint8_t* data, bool bigEndian) : data_(data), bigEndian_(bigEndian) {}

    uint16_t Read16(size_t at) const
    {
        const uint8_t* p = data_ + at;
        return bigEndian_ ? uint16_t(p[0] << 8 | p[1]) : uint16_t(p[1] << 8 | p[0]);
    }

    uint32_t Read32(size_t at) const
    {
        const uint8_t* p = data_ + at;
        if (bigEndian_)
            return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }

private:
    const uint8_t* data_;
    bool bigEndian_;
};

constexpr uint8_t kExifSignature[6] = {'E', 'x', 'i', 'f', 0, 0};
constexpr uint8_t kLittleEndianHeader[4] = {0x49, 0x49, 0x2A, 0x00};
constexpr uint8_t kBigEndianHeader[4] = {0x4D, 0x4D, 0x00, 0x2A};
constexpr size_t kTiffStart = 6;      // the TIFF header follows "Exif\0" and one pad byte
constexpr size_t kEntrySize = 12;
constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kTypeShort = 3;

} // namespace

uint16_t ReadExifOrientation(const uint8_t* data, size_t length)
{
    if (data == nullptr || length < 14 || std::memcmp(data, kExifSignature, 5) != 0)
        return 0;
    bool bigEndian;
    if (std::memcmp(data + kTiffStart, kLittleEndianHeader, 4) == 0)
        bigEndian = false;
    else if (std::memcmp(data + kTiffStart, kBigEndianHeader, 4) == 0)
        bigEndian = true;
    else
        return 0;

    const ExifReader reader(data, bigEndian);
    // Sizes are compared in 64 bits: a 32-bit offset plus a few bytes never
    // wraps there, so a hostile offset is simply out of range.
    const uint64_t offset = reader.Read32(kTiffStart + 4);
    if (offset + 8 > length)
        return 0;
    const uint16_t count = reader.Read16(kTiffStart + offset);
    if (count == 0 || offset + 20 > length)
        return 0;

    uint16_t orientation = 0;
    for (uint64_t i = 0; i < count && offset + 20 + kEntrySize * i <= length; ++i) {
        const size_t entry = size_t(8 + offset + kEntrySize * i);
        if (reader.Read16(entry) == kOrientationTag && reader.Read16(entry + 2) == kTypeShort
            && reader.Read32(entry + 4) == 1) {
            // A SHORT value sits in the first two bytes of the value field.
            orientation = reader.Read16(entry + 8);
        }
    }
    return orientation;
}
