// The font folders: the ones fontconfig scans, which is where installed
// fonts live on Linux.

#include "foundation/platform/FontFolders.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <sys/stat.h>

namespace {

wxArrayString ReadFontDirectories()
{
    wxArrayString folders;
    if (FcConfig* config = FcConfigGetCurrent()) {
        // The configured folders and every folder below them.
        if (FcStrList* list = FcConfigGetFontDirs(config)) {
            while (FcChar8* dir = FcStrListNext(list)) {
                const char* bytes = reinterpret_cast<const char*>(dir);
                wxString folder = wxString::FromUTF8(bytes);
                // The configuration names folders that need not exist (~/.fonts).
                struct stat st;
                if (folder.empty() || ::stat(bytes, &st) != 0 || !S_ISDIR(st.st_mode))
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
