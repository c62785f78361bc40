// Private fonts through wx's fontconfig configuration, and fontconfig's
// choice of file for an installed face.

#include "foundation/platform/FontFiles.h"

#include "foundation/platform/RunFolder.h"

#include <wx/font.h>
#include <wx/log.h>
#include <wx/thread.h>

#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <dlfcn.h>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kFolderPrefix[] = "vellora-fonts-";
// The folder and the number of the last file written into it. The folder is
// removed with everything in it when the process ends normally; when the
// process is killed, the next run removes it.
struct PrivateFolder {
    std::mutex mutex;
    std::unique_ptr<RunFolder> folder;
    unsigned count = 0;
};

PrivateFolder& Folder()
{
    static PrivateFolder folder;
    return folder;
}

// ".ttf" or ".otf" for the font kinds the toolkit takes, "" for anything else.
const char* FontExtension(const unsigned char* data, size_t size)
{
    if (size < 4)
        return "";
    if (std::memcmp(data, "OTTO", 4) == 0)
        return ".otf";
    static const unsigned char kTrueType[4] = {0x00, 0x01, 0x00, 0x00};
    if (std::memcmp(data, kTrueType, 4) == 0 || std::memcmp(data, "true", 4) == 0
        || std::memcmp(data, "ttcf", 4) == 0)
        return ".ttf";
    return "";
}

bool WriteNewFile(const std::string& path, const unsigned char* data, size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += size_t(n);
    }
    const bool closed = ::close(fd) == 0;
    if (written != size || !closed) {
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

// wx hands every private font to one fontconfig configuration, but Pango
// builds its list of families from that configuration only once: without
// being told that it changed, only the first private font ever shows. Pango
// is loaded with the toolkit; its two functions are looked up at run time so
// that building needs no Pango headers.
void RefreshToolkitFontList()
{
    using GetDefaultMap = void* (*)();
    using ConfigChanged = void (*)(void*);
    static const auto getDefaultMap =
        reinterpret_cast<GetDefaultMap>(::dlsym(RTLD_DEFAULT, "pango_cairo_font_map_get_default"));
    static const auto configChanged =
        reinterpret_cast<ConfigChanged>(::dlsym(RTLD_DEFAULT, "pango_fc_font_map_config_changed"));
    if (getDefaultMap == nullptr || configChanged == nullptr)
        return;
    if (void* map = getDefaultMap())
        configChanged(map);
}

} // namespace

bool AddPrivateFontFromMemory(const void* data, size_t size)
{
    wxASSERT_MSG(wxIsMainThread(), "private fonts are added on the GUI thread");
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    if (!bytes)
        return false;
    const char* extension = FontExtension(bytes, size);
    if (*extension == '\0')
        return false;

    PrivateFolder& folder = Folder();
    std::lock_guard<std::mutex> lock(folder.mutex);
    if (!folder.folder) {
        RemoveLeftoverFontFolders();
        folder.folder = RunFolder::Create(wxString::FromUTF8(kFolderPrefix));
        if (!folder.folder)
            return false;
    }
    // Names are ours, never the archive's: nothing from outside chooses
    // where a file goes.
    const wxString path =
        folder.folder->GetPath() + wxString::Format(wxS("font-%02u%s"), ++folder.count, extension);
    const std::string pathBytes(path.utf8_str().data());
    if (!WriteNewFile(pathBytes, bytes, size))
        return false;

    bool accepted;
    {
        // The toolkit reports a refused file through wxLogError, which would
        // pop up a dialog; the caller only needs the answer.
        wxLogNull quiet;
        accepted = wxFont::AddPrivateFont(path);
    }
    if (!accepted)
        ::unlink(pathBytes.c_str());
    else
        RefreshToolkitFontList();
    return accepted;
}

void RemoveLeftoverFontFolders()
{
    RunFolder::RemoveLeftovers(wxString::FromUTF8(kFolderPrefix));
}

wxString GetPrivateFontFolder()
{
    PrivateFolder& folder = Folder();
    std::lock_guard<std::mutex> lock(folder.mutex);
    return folder.folder ? folder.folder->GetPath() : wxString();
}

bool FindInstalledFontFile(const wxString& face, bool bold, bool italic, wxString* path,
                           int* faceIndex)
{
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return false;
    const wxScopedCharBuffer family = face.utf8_str();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.data()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return false;

    bool found = false;
    FcChar8* file = nullptr;
    FcBool scalable = FcFalse;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file
        && FcPatternGetBool(match, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable) {
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
        struct stat st;
        if (::stat(reinterpret_cast<const char*>(file), &st) == 0 && S_ISREG(st.st_mode)) {
            if (path)
                *path = wxString::FromUTF8(reinterpret_cast<const char*>(file));
            if (faceIndex)
                *faceIndex = index;
            found = true;
        }
    }
    FcPatternDestroy(match);
    return found;
}
