// The scrambled-stream reader on arbitrary files: the first byte picks
// whether a header is expected and the sizes of the reads; the rest is the
// file. Every read must stay inside its buffers and the delivered count must
// never exceed a header's promise.

#include "foundation/ScrambledStream.h"

#include <wx/init.h>
#include <wx/mstream.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer wx;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t control = data[0];
    const bool withHeader = control & 1;
    static const size_t kReadSizes[] = {1, 3, 7, 8, 9, 64, 4097, 65536, 65545, 200000};
    const size_t readSize = kReadSizes[(control >> 1) % 10];

    wxMemoryInputStream source(data + 1, size - 1);
    auto stream = OpenScrambledInput(source, withHeader);
    if (!stream)
        return 0;

    // An exact-size heap buffer, so that any write past it is caught. A few
    // hundred reads cover the carrying between blocks; more only cost time.
    std::vector<unsigned char> buffer(readSize);
    uint64_t delivered = 0;
    for (int reads = 0; reads < 512; ++reads) {
        stream->Read(buffer.data(), readSize);
        const size_t got = stream->LastRead();
        if (got > readSize)
            std::abort();
        delivered += got;
        if (got == 0)
            break;
    }
    // Never more than the blocks that were in the file.
    if (delivered > size - 1)
        std::abort();
    if (stream->GetLimit() != CryptInputStream::kNoLimit && delivered > stream->GetLimit())
        std::abort();
    return 0;
}
