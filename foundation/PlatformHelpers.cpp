// The platform-neutral helpers: version text and case-blind comparison.
// What talks to the file system lives in platform/.

#include "foundation/PlatformHelpers.h"

#include "foundation/PlatformNames.h"

#include <wx/version.h>

#include <cstdint>

// ---- Version -------------------------------------------------------------

wxString GetProgramVersion()
{
    return wxS("4.2.0.0");
}

wxString GetBuildNumber()
{
    return wxS("1307");
}

wxString GetVersionText()
{
    return wxString::Format(wxS("%s.%s-%s/%u.%u.%u"), GetProgramVersion(), GetBuildNumber(),
                            GetPlatformName(GetCurrentPlatform()),
                            static_cast<unsigned>(wxMAJOR_VERSION),
                            static_cast<unsigned>(wxMINOR_VERSION),
                            static_cast<unsigned>(wxRELEASE_NUMBER));
}

// ---- Case-blind comparison -----------------------------------------------

namespace {

// Lower case of the letters of Latin-1, Latin Extended-A, Greek and Cyrillic,
// the scripts of the lab's customers, fixed here rather than taken from the
// C library, whose mapping follows the process locale (ASCII only in "C").
uint32_t LowerCase(uint32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    if (c == 0x130)
        return 'i';
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c % 2 == 0) ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x178)
        return 0xFF;
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 37;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 63;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 32;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;
    if (c == 0x1E9E)
        return 0xDF;
    return c;
}

} // namespace

bool StringsEqual(const wxString& a, const wxString& b)
{
    if (a.length() != b.length())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        const uint32_t x = static_cast<uint32_t>((*i).GetValue());
        const uint32_t y = static_cast<uint32_t>((*j).GetValue());
        if (x != y && LowerCase(x) != LowerCase(y))
            return false;
    }
    return true;
}
