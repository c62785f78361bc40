// Reads any bytes as the bank-account check's answer: through the verdict
// reader, and through the mapping CheckBankAccount uses, which must answer
// 0, 1 or 2 whatever arrives. wx assertions abort.

#include "shell/CheckResultParser.h"
#include "shell/ServiceQueries.h"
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
    {
        CheckResultParser reader;
        StatefulParser parser(&reader);
        FuzzInputStream stream(data, size);
        parser.Parse(stream);
        // Only text of the verdict element is kept, never more than arrived.
        if (reader.GetResult().utf8_str().length() > size)
            std::abort();
    }
    FuzzInputStream stream(data, size);
    const int result = ReadAccountAnswer(stream);
    if (result < 0 || result > 2)
        std::abort();
    return 0;
}
