// Deleting a folder tree on Linux: through descriptors, links never
// followed, and never across a mount point.

#include "foundation/platform/DirectoryTree.h"

#include "foundation/platform/FolderDevice.h"

#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// "a/b//" -> "a/b"; "/" and "//" stay "/". A trailing slash would make the
// system follow a symbolic link in the last part.
std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Whether the open folder `fd` lies on the file system `*device` (when
// given) and is no mount point: neither another file system nor a folder
// bound onto it begins there. Its own device goes to `*own`. When the
// system cannot say, the folder counts as a mount point.
bool IsPlainFolder(int fd, const dev_t* device, dev_t* own)
{
    FolderDevice folder;
    if (!ReadFolderDevice(fd, &folder))
        return false;
    *own = folder.device;
    return (!device || *own == *device) && !folder.mountRoot;
}

// Deletes `name` below the open folder `parent` with everything in it. The
// folder is opened with O_NOFOLLOW and every entry examined with
// AT_SYMLINK_NOFOLLOW, so links are unlinked and never followed; a folder
// where another file system or a bind mount begins is never entered (it
// stays, and so does every folder above it). An entry that cannot go does
// not stop the walk: everything else still goes, so that a tree holding a
// mount point keeps only the way down to it. `device` is the file system
// the walk stays on (null: the one of `name`).
bool DeleteTreeAt(int parent, const char* name, const dev_t* device)
{
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    dev_t own = 0;
    if (!IsPlainFolder(fd, device, &own)) {
        ::close(fd);
        return false;
    }
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    std::vector<std::string> entries;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (entryName != "." && entryName != "..")
            entries.push_back(entryName);
    }
    bool ok = true;
    for (const std::string& entry : entries) {
        struct stat st;
        if (::fstatat(fd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // Gone meanwhile is as good as deleted.
            ok = ok && errno == ENOENT;
            continue;
        }
        const bool deleted = S_ISDIR(st.st_mode) ? DeleteTreeAt(fd, entry.c_str(), &own)
                                                 : ::unlinkat(fd, entry.c_str(), 0) == 0;
        ok = ok && deleted;
    }
    ::closedir(dir);
    return ok && ::unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

} // namespace

bool DeleteDirectory(const std::string& folder)
{
    struct stat st;
    const std::string path = WithoutTrailingSlashes(folder);
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return DeleteDirectoryTree(folder);
}

bool DeleteDirectoryTree(const std::string& folder)
{
    const std::string path = WithoutTrailingSlashes(folder);
    if (path.empty())
        return false;
    return DeleteTreeAt(AT_FDCWD, path.c_str(), nullptr);
}
