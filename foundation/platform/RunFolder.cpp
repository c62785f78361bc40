#include "foundation/platform/RunFolder.h"

#include "foundation/UTF8.h"
#include "foundation/platform/DirectoryTree.h"
#include "foundation/platform/TempFolder.h"
#include "foundation/platform/WorkFileNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Takes the lock of the open folder `folder`, waiting while a cleaner of
// another run looks at it.
bool LockFolder(const FileDescriptor& folder)
{
    int locked;
    do {
        locked = ::flock(folder.Get(), LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    return locked == 0;
}

// Whether `path` still names the open folder `folder`: a cleaner of another
// run may have taken the new, empty folder for a dead run's before it was
// locked.
bool StillThere(const std::string& path, const FileDescriptor& folder)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(folder.Get(), &open) == 0 && open.st_nlink > 0 &&
           ::lstat(path.c_str(), &named) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

// The folder `name` in the open folder `parent`, opened and locked by this
// call, when it belongs to a run that is gone: a folder of this user (no
// link) that nobody holds locked. Otherwise a descriptor that is not open.
// Holding the answer keeps every other cleaner away while the folder goes.
FileDescriptor ClaimLeftover(int parent, const char* name)
{
    FileDescriptor folder(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!folder.IsOpen() || ::fstat(folder.Get(), &info) != 0 || info.st_uid != ::geteuid() ||
        ::flock(folder.Get(), LOCK_EX | LOCK_NB) != 0)
        return FileDescriptor();
    return folder;
}

} // namespace

RunFolder::RunFolder(const wxString& path, FileDescriptor folder)
    : path_(path), folder_(std::move(folder))
{
}

std::unique_ptr<RunFolder> RunFolder::Create(const wxString& prefix, int* error)
{
    const std::string temp = GetTempDirectory();
    const std::string start = ToUTF8(prefix);
    if (error)
        *error = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = temp + MakeOwnFolderName(start);
        // An exclusive mkdir fails on anything that exists under the name,
        // a link included.
        if (::mkdir(path.c_str(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            if (error)
                *error = errno;
            return nullptr;
        }
        FileDescriptor folder(
            ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        // The umask may have taken bits away; the folder is ours, give it
        // exactly owner-only access.
        if (!folder.IsOpen() || ::fchmod(folder.Get(), 0700) != 0 || !LockFolder(folder)) {
            if (error)
                *error = errno;
            ::rmdir(path.c_str());
            return nullptr;
        }
        if (!StillThere(path, folder))
            continue;
        return std::unique_ptr<RunFolder>(
            new RunFolder(wxString::FromUTF8(path + "/"), std::move(folder)));
    }
    return nullptr;
}

RunFolder::~RunFolder()
{
    // The lock is held until the folder, last, is gone.
    if (!handedOver_)
        DeleteDirectoryTree(ToUTF8(path_));
}

bool RunFolder::HandOver(const std::function<bool()>& start)
{
    if (!folder_.IsOpen())
        return false;
    const int flags = ::fcntl(folder_.Get(), F_GETFD);
    if (flags < 0 || ::fcntl(folder_.Get(), F_SETFD, flags & ~FD_CLOEXEC) != 0)
        return false;
    if (!start()) {
        ::fcntl(folder_.Get(), F_SETFD, flags);
        return false;
    }
    // The started programs hold the lock now; this copy may go.
    handedOver_ = true;
    folder_.Close();
    return true;
}

void RunFolder::RemoveLeftovers(const wxString& prefix)
{
    const std::string temp = GetTempDirectory();
    const std::string start = ToUTF8(prefix);
    DIR* listing = ::opendir(temp.c_str());
    if (!listing)
        return;
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(listing)) {
        if (IsOwnFolderName(entry->d_name, start))
            candidates.push_back(entry->d_name);
    }
    for (const std::string& name : candidates) {
        const FileDescriptor folder = ClaimLeftover(::dirfd(listing), name.c_str());
        if (folder.IsOpen())
            DeleteDirectoryTree(temp + name);
    }
    ::closedir(listing);
}

void RunFolder::LetGoOfInherited(const wxString& folder)
{
    std::string path = ToUTF8(folder);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0 || !S_ISDIR(own.st_mode))
        return;
    DIR* listing = ::opendir("/proc/self/fd");
    if (!listing)
        return;
    std::vector<int> open;
    while (const dirent* entry = ::readdir(listing)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end != entry->d_name && *end == '\0' && fd > STDERR_FILENO && fd != ::dirfd(listing))
            open.push_back(static_cast<int>(fd));
    }
    ::closedir(listing);
    for (const int fd : open) {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_dev == own.st_dev && info.st_ino == own.st_ino)
            ::close(fd);
    }
}
