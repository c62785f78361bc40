// Reads any bytes as the BIC service's answer: 0 only for exactly "VALID",
// 1 only for exactly "INVALID" (up to a zero byte, within 15 bytes), else 2.

#include "shell/ServiceQueries.h"

#include "fuzz/FuzzInputStream.h"
#include "fuzz/WxFuzzSetup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitWxForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInputStream stream(data, size);
    const int result = ReadBICAnswer(stream);
    const size_t head = size < 15 ? size : 15;
    const std::string word(reinterpret_cast<const char*>(data),
                           strnlen(reinterpret_cast<const char*>(data), head));
    const int expected = word == "VALID" ? 0 : word == "INVALID" ? 1 : 2;
    if (result != expected)
        std::abort();
    return 0;
}
