/*
 * Builds the version text from two fixed strings, the platform name and wx's compile-time version
 * macros.
 */
#include "foundation/ProgramVersion.h"

#include "foundation/PlatformNames.h"

#include <wx/version.h>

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
    // The casts give %u its unsigned argument; wx's version macros expand to int literals.
    return wxString::Format(wxS("%s.%s-%s/%u.%u.%u"), GetProgramVersion(), GetBuildNumber(),
                            GetPlatformName(GetCurrentPlatform()),
                            static_cast<unsigned>(wxMAJOR_VERSION),
                            static_cast<unsigned>(wxMINOR_VERSION),
                            static_cast<unsigned>(wxRELEASE_NUMBER));
}
