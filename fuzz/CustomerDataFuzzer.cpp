// Reads any bytes as a customer-data document through CustomerDataParser,
// then checks what book files and preferences rely on: whatever record the
// reader hands over writes a well-formed document that reads back, and a
// second write-read cycle changes nothing more (the first may still turn a
// carriage return in element text into a line feed, as XML readers do).
// The record's checks run too. wx assertions abort.

#include "foundation/StatefulParser.h"
#include "foundation/XMLWriter.h"
#include "fuzz/WxFuzzSetup.h"
#include "shop/records/CustomerData.h"
#include "shop/records/CustomerDataParser.h"
#include "tests/support/StringOutputStream.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

namespace {

// The bytes go to expat as one block: the stream path allocates and clears
// a 128 KiB buffer per parse, which would dominate every run here (the xml
// target covers that path).
std::unique_ptr<CustomerData> Read(const char* bytes, size_t size, bool& wellFormed)
{
    CustomerDataParser reader;
    StatefulParser parser(&reader);
    wellFormed = size <= static_cast<size_t>(std::numeric_limits<int>::max())
                 && parser.Parse(bytes, static_cast<int>(size), true);
    return reader.TakeCustomerData();
}

std::string Write(const CustomerData& data)
{
    std::string bytes;
    fixtures::StringOutputStream stream(bytes);
    XMLWriter writer(stream);
    if (!data.WriteXML(writer))
        std::abort();
    return bytes;
}

// Writes `data` and reads it back; aborts unless that works.
std::unique_ptr<CustomerData> Cycle(const CustomerData& data, std::string& bytes)
{
    bytes = Write(data);
    bool wellFormed = false;
    std::unique_ptr<CustomerData> read = Read(bytes.data(), bytes.size(), wellFormed);
    if (!wellFormed || !read)
        std::abort();
    return read;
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

    std::string first;
    std::string second;
    std::string third;
    const std::unique_ptr<CustomerData> once = Cycle(*record, first);
    const std::unique_ptr<CustomerData> twice = Cycle(*once, second);
    Cycle(*twice, third);
    if (second != third)
        std::abort();

    CustomerData copy(*twice);
    copy.Clear();
    if (!copy.IsEmpty())
        std::abort();
    return 0;
}
