// Reads any bytes as a customer-data document through CustomerDataParser,
// then checks what book files and preferences rely on: whatever record the
// reader hands over writes a well-formed document that reads back, and a
// second write-read cycle changes nothing more (fuzz/XMLRoundTrip.h). The
// record's checks run too. wx assertions abort.

#include "fuzz/WxFuzzSetup.h"
#include "fuzz/XMLRoundTrip.h"
#include "records/CustomerData.h"
#include "records/CustomerDataParser.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<CustomerData> Read(const char* bytes, size_t size, bool& wellFormed)
{
    CustomerDataParser reader;
    wellFormed = ParseInOneBlock(reader, bytes, size);
    return reader.TakeCustomerData();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitWxForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    bool wellFormed = false;
    std::unique_ptr<CustomerData> record =
        Read(reinterpret_cast<const char*>(data), size, wellFormed);
    if (!record)
        return 0;
    record->IsValid();
    record->IsEmpty();

    const std::unique_ptr<CustomerData> twice = CheckXMLRoundTrip(*record, Read);
    CustomerData copy(*twice);
    copy.Clear();
    if (!copy.IsEmpty())
        std::abort();
    return 0;
}
