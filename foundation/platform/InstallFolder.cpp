// The installation directory on Linux: the folder of the running program
// file, as the kernel names it in /proc.

#include "foundation/platform/InstallFolder.h"

#include "foundation/UTF8.h"

#include <wx/string.h>

#include <cstdlib>
#include <mutex>

const std::string& GetInstallDirectory()
{
    static std::once_flag once;
    static std::string* folder = nullptr;
    std::call_once(once, [] {
        folder = new std::string;
        // realpath resolves every link on the way, the one of /proc included.
        if (char* resolved = ::realpath("/proc/self/exe", nullptr)) {
            const wxString path = wxString::FromUTF8(resolved);
            std::free(resolved);
            const size_t slash = path.rfind('/');
            if (slash != wxString::npos)
                *folder = ToUTF8(path.substr(0, slash + 1));
        }
    });
    return *folder;
}
