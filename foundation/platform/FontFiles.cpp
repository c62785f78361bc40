// Private fonts through wx's fontconfig configuration, and fontconfig's
// choice of file for an installed face.

#include "foundation/platform/FontFiles.h"

#include "foundation/PlatformHelpers.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileDescriptor.h"

#include <wx/font.h>
#include <wx/log.h>
#include <wx/thread.h>

#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <dirent.h>
#include <dlfcn.h>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kFolderPrefix[] = "vellora-fonts-";
// The file in each font folder that names its run and stays locked while
// the run lives.
constexpr char kOwnerFile[] = "owner";

// The folder, the number of the last file written into it and the open
// owner file, whose lock marks the folder as in use. The folder is removed
// with everything in it when the process ends normally; when the process is
// killed, the system drops the lock and the next run removes the folder.
struct PrivateFolder {
    std::mutex mutex;
    wxString path;
    unsigned count = 0;
    FileDescriptor owner;

    ~PrivateFolder()
    {
        if (!path.empty())
            DeleteDirectoryTree(path);
    }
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

// Marks `folder` as this run's: its owner file is made, locked (waiting
// while a cleaner of another run looks at it) and then given the process
// id, so a cleaner never takes an owner file without content for a dead run.
FileDescriptor ClaimFolder(const wxString& folder)
{
    const std::string path = ToUTF8(folder) + kOwnerFile;
    FileDescriptor owner(
        ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!owner.IsOpen())
        return owner;
    int locked;
    do {
        locked = ::flock(owner.Get(), LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (locked != 0 || !owner.WriteAll(pid.data(), pid.size()))
        return FileDescriptor();
    return owner;
}

// Whether the font folder `name` in the open folder `parent` belongs to a
// run that is gone: its owner file has content and nobody holds its lock.
// A folder without an owner file, or whose file is empty, is being made.
bool IsLeftover(int parent, const char* name)
{
    FileDescriptor folder(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.IsOpen())
        return false;
    struct stat info {};
    if (::fstat(folder.Get(), &info) != 0 || info.st_uid != ::geteuid())
        return false;
    FileDescriptor owner(::openat(folder.Get(), kOwnerFile, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!owner.IsOpen() || ::flock(owner.Get(), LOCK_EX | LOCK_NB) != 0)
        return false;
    char byte = 0;
    // The lock goes with the descriptor when it is closed here.
    return ::read(owner.Get(), &byte, 1) == 1;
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
    if (folder.path.empty()) {
        RemoveLeftoverFontFolders();
        folder.path = CreateUniqueTempDirectory(wxString::FromUTF8(kFolderPrefix));
        if (folder.path.empty())
            return false;
        folder.owner = ClaimFolder(folder.path);
        if (!folder.owner.IsOpen()) {
            DeleteDirectoryTree(folder.path);
            folder.path.clear();
            return false;
        }
    }
    // Names are ours, never the archive's: nothing from outside chooses
    // where a file goes.
    const wxString path =
        folder.path + wxString::Format(wxS("font-%02u%s"), ++folder.count, extension);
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
    const std::string temp = ToUTF8(GetTempDirectory());
    DIR* listing = ::opendir(temp.c_str());
    if (!listing)
        return;
    std::vector<std::string> leftovers;
    const size_t prefixLength = std::strlen(kFolderPrefix);
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strncmp(entry->d_name, kFolderPrefix, prefixLength) == 0 &&
            IsLeftover(::dirfd(listing), entry->d_name))
            leftovers.push_back(entry->d_name);
    }
    ::closedir(listing);
    for (const std::string& name : leftovers)
        DeleteDirectoryTree(wxString::FromUTF8(temp + name));
}

wxString GetPrivateFontFolder()
{
    PrivateFolder& folder = Folder();
    std::lock_guard<std::mutex> lock(folder.mutex);
    return folder.path;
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
