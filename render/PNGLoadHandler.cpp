#include "render/PNGLoadHandler.h"

#include "render/ImageLoading.h"

#include <cstdint>
#include <cstring>

namespace {

// Signature, then the IHDR chunk: length 13, "IHDR", width, height (big-endian).
constexpr size_t kHeaderSize = 24;
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t ReadBigEndian32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

} // namespace

bool PNGLoadHandler::LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index)
{
    unsigned char header[kHeaderSize];
    const size_t got = stream.Read(header, sizeof header).LastRead();
    // Put the bytes back, whatever they were, so that wx reads the whole file.
    if (got > 0 && stream.Ungetch(header, got) != got) {
        image->Destroy();
        return false;
    }
    if (got == kHeaderSize && std::memcmp(header, kSignature, sizeof kSignature) == 0
        && std::memcmp(header + 12, "IHDR", 4) == 0
        && !IsWithinImagePixelCap(ReadBigEndian32(header + 16), ReadBigEndian32(header + 20))) {
        image->Destroy();
        return false;
    }
    return wxPNGHandler::LoadFile(image, stream, verbose, index);
}
