// Reads any bytes as a preferences file through UserPrefsParser, then checks
// what the next start relies on: whatever preferences the reader hands over
// survive saving and loading (fuzz/XMLRoundTrip.h), and the option getters
// run on every option. wx assertions abort.

#include "fuzz/WxFuzzSetup.h"
#include "fuzz/XMLRoundTrip.h"
#include "shop/UserPrefsParser.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<UserPrefs> Read(const char* bytes, size_t size, bool& wellFormed)
{
    UserPrefsParser reader;
    wellFormed = ParseInOneBlock(reader, bytes, size);
    return reader.TakeUserPrefs();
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
    std::unique_ptr<UserPrefs> prefs = Read(reinterpret_cast<const char*>(data), size, wellFormed);
    if (!prefs)
        return 0;
    for (const wxString& name : prefs->GetOptionNames()) {
        prefs->GetOptionInt(name);
        prefs->GetOptionBool(name);
    }
    CheckXMLRoundTrip(*prefs, Read);
    return 0;
}
