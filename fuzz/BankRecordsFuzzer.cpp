// Reads any bytes as a list of bank records; the reader keeps at most the
// text of one "BankCode". wx assertions abort.

#include "shell/CheckBICResultParser.h"
#include "foundation/StatefulParser.h"

#include "fuzz/FuzzInputStream.h"
#include "fuzz/WxFuzzSetup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitWxForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckBICResultParser reader;
    StatefulParser parser(&reader);
    FuzzInputStream stream(data, size);
    parser.Parse(stream);
    if (reader.GetResult().utf8_str().length() > size)
        std::abort();
    return 0;
}
