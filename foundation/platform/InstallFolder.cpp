// The installation directory on Linux: the folder of the running program
// file, as the kernel names it in /proc.

#include "foundation/platform/InstallFolder.h"

#include <cstdlib>
#include <mutex>

const wxString& GetInstallDirectory()
{
    static std::once_flag once;
    static wxString* folder = nullptr;
    std::call_once(once, [] {
        folder = new wxString;
        // realpath resolves every link on the way, the one of /proc included.
        if (char* resolved = ::realpath("/proc/self/exe", nullptr)) {
            const wxString path = wxString::FromUTF8(resolved);
            std::free(resolved);
            const size_t slash = path.rfind('/');
            if (slash != wxString::npos)
                *folder = path.substr(0, slash + 1);
        }
    });
    return *folder;
}
