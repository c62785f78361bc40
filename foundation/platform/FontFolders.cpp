// The font folders: the ones fontconfig scans, which is where installed
// fonts live on Linux.

#include "foundation/platform/FontFolders.h"

#include <wx/string.h>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <mutex>
#include <sys/stat.h>

namespace {

std::vector<std::string> ReadFontDirectories()
{
    std::vector<std::string> folders;
    if (FcConfig* config = FcConfigGetCurrent()) {
        // The configured folders and every folder below them.
        if (FcStrList* list = FcConfigGetFontDirs(config)) {
            while (FcChar8* dir = FcStrListNext(list)) {
                const char* bytes = reinterpret_cast<const char*>(dir);
                std::string folder = bytes;
                // The configuration names folders that need not exist
                // (~/.fonts); a name that is no UTF-8 cannot be shown.
                struct stat st;
                if (wxString::FromUTF8(bytes).empty() || ::stat(bytes, &st) != 0
                    || !S_ISDIR(st.st_mode))
                    continue;
                if (folder.back() != '/')
                    folder += '/';
                if (std::find(folders.begin(), folders.end(), folder) == folders.end())
                    folders.push_back(folder);
            }
            FcStrListDone(list);
        }
    }
    if (folders.empty())
        folders.push_back("/usr/share/fonts/");
    return folders;
}

} // namespace

const std::vector<std::string>& GetFontDirectories()
{
    static std::once_flag once;
    static std::vector<std::string>* folders = nullptr;
    std::call_once(once, [] { folders = new std::vector<std::string>(ReadFontDirectories()); });
    return *folders;
}
