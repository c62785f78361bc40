// The font folders: the ones fontconfig scans, which is where installed
// fonts live on Linux.

#include "foundation/PlatformHelpers.h"

#include <fontconfig/fontconfig.h>

#include <mutex>

namespace {

wxArrayString ReadFontDirectories()
{
    wxArrayString folders;
    if (FcConfig* config = FcConfigGetCurrent()) {
        // The configured folders and every folder below them.
        if (FcStrList* list = FcConfigGetFontDirs(config)) {
            while (FcChar8* dir = FcStrListNext(list)) {
                wxString folder = wxString::FromUTF8(reinterpret_cast<const char*>(dir));
                if (folder.empty())
                    continue;
                if (!folder.EndsWith(wxS("/")))
                    folder += '/';
                if (folders.Index(folder) == wxNOT_FOUND)
                    folders.Add(folder);
            }
            FcStrListDone(list);
        }
    }
    if (folders.empty())
        folders.Add(wxS("/usr/share/fonts/"));
    return folders;
}

} // namespace

const wxArrayString& GetFontDirectories()
{
    static std::once_flag once;
    static wxArrayString* folders = nullptr;
    std::call_once(once, [] { folders = new wxArrayString(ReadFontDirectories()); });
    return *folders;
}
