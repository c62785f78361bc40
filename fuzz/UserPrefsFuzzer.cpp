// Reads any bytes as a preferences file through UserPrefsParser, then checks
// what the next start relies on: whatever preferences the reader hands over
// write a well-formed document that reads back, and a second write-read
// cycle changes nothing more (the first may still turn a carriage return in
// text into a line feed, as XML readers do). The option getters run on every
// option. wx assertions abort.

#include "foundation/StatefulParser.h"
#include "foundation/XMLWriter.h"
#include "shop/UserPrefsParser.h"
#include "tests/support/StringOutputStream.h"

#include <wx/debug.h>
#include <wx/init.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

namespace {

void AbortOnAssert(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    std::abort();
}

// One block: see the customer-data target.
std::unique_ptr<UserPrefs> Read(const char* bytes, size_t size, bool& wellFormed)
{
    UserPrefsParser reader;
    StatefulParser parser(&reader);
    wellFormed = size <= size_t(std::numeric_limits<int>::max())
                 && parser.Parse(bytes, int(size), true);
    return reader.TakeUserPrefs();
}

std::string Write(const UserPrefs& prefs)
{
    std::string bytes;
    fixtures::StringOutputStream stream(bytes);
    XMLWriter writer(stream);
    if (!prefs.WriteXML(writer))
        std::abort();
    return bytes;
}

std::unique_ptr<UserPrefs> Cycle(const UserPrefs& prefs, std::string& bytes)
{
    bytes = Write(prefs);
    bool wellFormed = false;
    std::unique_ptr<UserPrefs> read = Read(bytes.data(), bytes.size(), wellFormed);
    if (!wellFormed || !read)
        std::abort();
    return read;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer wx;
    wxSetAssertHandler(AbortOnAssert);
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

    std::string first;
    std::string second;
    std::string third;
    const std::unique_ptr<UserPrefs> once = Cycle(*prefs, first);
    const std::unique_ptr<UserPrefs> twice = Cycle(*once, second);
    Cycle(*twice, third);
    if (second != third)
        std::abort();
    return 0;
}
