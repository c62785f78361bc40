/*
 * Maps platform ids to names and back through one table.
 */
#include "foundation/PlatformNames.h"

namespace {

// The position is the id, so inserting or reordering entries changes what ids mean.
const char* const kPlatformNames[] = {
    "linux", "win32", "macos", "linux64", "win64", "macos64", "macosppc", "macosppc64",
};
constexpr unsigned kPlatformCount = sizeof kPlatformNames / sizeof kPlatformNames[0];

constexpr int kCurrentPlatform = 3;

} // namespace

int GetCurrentPlatform()
{
    return kCurrentPlatform;
}

wxString GetPlatformName(int id)
{
    // A negative id wraps to a huge index (-1 to 4294967295), so one comparison rejects both ends.
    const unsigned index = static_cast<unsigned>(id);
    return index < kPlatformCount ? wxString(kPlatformNames[index]) : wxString();
}

bool ParsePlatformName(const wxString& name, int* id)
{
    for (unsigned i = 0; i < kPlatformCount; ++i) {
        if (name == kPlatformNames[i]) {
            if (id)
                *id = static_cast<int>(i);
            return true;
        }
    }
    return false;
}
