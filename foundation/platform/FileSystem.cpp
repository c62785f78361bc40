/*
 * Wraps the Linux file calls behind UTF-8 paths, turning status results into FileInfo and failures
 * into false, -1 or an errno value. Path looks and descriptor looks share one conversion, and both
 * folder listing and the tree walk read their entries through the same helper. Functions that can
 * fail halfway hold descriptors in FileDescriptor and release them only on success. No state is
 * kept between calls, so each answer holds just for the moment of the look.
 */
#include "foundation/platform/FileSystem.h"

#include "foundation/platform/FileDescriptor.h"
#include "foundation/platform/FolderDevice.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace {

FileKind KindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::kRegular;
    if (S_ISDIR(mode))
        return FileKind::kFolder;
    if (S_ISLNK(mode))
        return FileKind::kLink;
    return FileKind::kOther;
}

// Must get the result of the status call directly, with no other system call between, since errno
// is read here. On failure `status` is unfilled and is not touched, so kind stays kNone and size
// 0.
FileInfo InfoOf(int result, const struct stat& status)
{
    FileInfo info;
    if (result != 0) {
        info.error = errno;
        return info;
    }
    info.kind = KindOf(status.st_mode);
    info.size = uint64_t(status.st_size);
    return info;
}

// The kind the listing gives, or kNone where the file system leaves it open.
FileKind KindOfListed(unsigned char type)
{
    switch (type) {
    case DT_REG: return FileKind::kRegular;
    case DT_DIR: return FileKind::kFolder;
    case DT_LNK: return FileKind::kLink;
    case DT_UNKNOWN: return FileKind::kNone;
    default: return FileKind::kOther;
    }
}

// The entries of the open listing, "." and ".." left out.
void ReadEntries(DIR* folder, std::vector<FolderEntry>* entries)
{
    while (const dirent* entry = ::readdir(folder)) {
        const char* name = entry->d_name;
        // Tests for exactly "." and "..": names such as ".cache" or "..old" pass through as
        // ordinary entries.
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        FileKind kind = KindOfListed(entry->d_type);
        // Most file systems tell the kind in the listing; only where one
        // does not is the entry itself asked.
        if (entry->d_type == DT_UNKNOWN) {
            struct stat status;
            // Links are not followed, so that this look agrees with what a listing reports for a
            // link. If the entry has vanished, kind stays kNone and the entry is still listed.
            if (::fstatat(::dirfd(folder), name, &status, AT_SYMLINK_NOFOLLOW) == 0)
                kind = KindOf(status.st_mode);
        }
        entries->push_back({name, kind});
    }
}

} // namespace

std::string NameOfPath(const std::string& pathUtf8)
{
    const size_t slash = pathUtf8.rfind('/');
    return slash == std::string::npos ? pathUtf8 : pathUtf8.substr(slash + 1);
}

std::string FolderOfPath(const std::string& pathUtf8)
{
    // "/a/b" gives "/a", "/a" gives "/" and "a" gives ".". A closing slash counts as the last one,
    // so "/a/" gives "/a".
    const size_t slash = pathUtf8.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : pathUtf8.substr(0, slash);
}

FileInfo GetFileInfo(const std::string& pathUtf8)
{
    struct stat status;
    return InfoOf(::stat(pathUtf8.c_str(), &status), status);
}

FileInfo GetEntryInfo(const std::string& pathUtf8)
{
    struct stat status;
    return InfoOf(::lstat(pathUtf8.c_str(), &status), status);
}

bool IsRegularFile(const std::string& pathUtf8)
{
    return GetFileInfo(pathUtf8).kind == FileKind::kRegular;
}

bool IsFolder(const std::string& pathUtf8)
{
    return GetFileInfo(pathUtf8).kind == FileKind::kFolder;
}

int OpenRegularFileForReading(const char* pathUtf8, uint64_t* size)
{
    // The kind is checked on the open descriptor, not on the path, so the file that was checked is
    // the one the caller reads, even if the name is replaced meanwhile. Each refusal closes the
    // descriptor through `fd`.
    FileDescriptor fd(::open(pathUtf8, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st;
    if (!fd.IsOpen() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    // The non-blocking flag stays: reads of a regular file never wait
    // anyway, and clearing it cost two more calls on every picture header a
    // save reads.
    if (size)
        *size = uint64_t(st.st_size);
    return fd.Release();
}

int OpenFileForReading(const std::string& pathUtf8)
{
    return ::open(pathUtf8.c_str(), O_RDONLY | O_CLOEXEC);
}

int CreateLockedFile(const std::string& pathUtf8, int mode, bool writable)
{
    const int access = writable ? O_RDWR : O_RDONLY;
    const int fd = ::open(pathUtf8.c_str(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          static_cast<mode_t>(mode));
    if (fd >= 0)
        ::flock(fd, LOCK_EX | LOCK_NB); // a file no one else can have opened yet
    return fd;
}

int LockFileIfUnclaimed(const std::string& pathUtf8)
{
    // An flock lock belongs to the open file, not to the process, so a file this same process
    // holds through another open is refused as well.
    FileDescriptor file(::open(pathUtf8.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen() || ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
        return -1;
    return file.Release();
}

FileInfo GetOpenFileInfo(int fd)
{
    struct stat status;
    return InfoOf(::fstat(fd, &status), status);
}

bool ListFolder(const std::string& folderUtf8, std::vector<FolderEntry>* entries)
{
    // Cleared before the open, so that a failure leaves no entries of an earlier folder behind.
    entries->clear();
    DIR* folder = ::opendir(folderUtf8.c_str());
    if (folder == nullptr)
        return false;
    ReadEntries(folder, entries);
    ::closedir(folder);
    return true;
}

void WalkFolderTree(const std::string& folderUtf8, const FolderVisit& visit)
{
    std::string top = folderUtf8;
    if (top.empty() || top.back() != '/')
        top += '/';
    // Breadth first, by path: only one folder is open at a time, however
    // wide or deep the tree.
    std::deque<std::string> folders = {top};
    // Device of the top folder, set in the first round; folders below are entered only if theirs
    // is equal. A bind mount can have the same device number, hence the separate mountRoot test.
    dev_t topDevice = 0;
    std::vector<FolderEntry> entries;
    for (bool first = true; !folders.empty(); first = false) {
        const std::string folder = std::move(folders.front());
        folders.pop_front();
        // Opened without its trailing '/', which would make the system
        // follow a link in the last part.
        const std::string path = folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
        // Below the top, an entry listed as a folder may have been swapped for a link by the time
        // it is opened; O_NOFOLLOW makes that open fail and the folder is passed by.
        const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (first ? 0 : O_NOFOLLOW);
        const int fd = ::open(path.c_str(), flags);
        if (fd < 0)
            continue;
        FolderDevice here;
        const bool known = ReadFolderDevice(fd, &here);
        if (first)
            topDevice = here.device;
        DIR* listing =
            known && (first || (here.device == topDevice && !here.mountRoot)) ? ::fdopendir(fd)
                                                                               : nullptr;
        // fdopendir takes over `fd` only when it succeeds, and closedir then closes it. Without a
        // listing the descriptor is still ours to close.
        if (!listing) {
            ::close(fd);
            continue;
        }
        entries.clear();
        ReadEntries(listing, &entries);
        ::closedir(listing);
        // The listing is already closed here, so removals by `visit` cannot disturb it. A
        // subfolder that `visit` removed is still queued below, but its open fails and it is
        // skipped.
        visit(folder, entries);
        for (const FolderEntry& entry : entries) {
            if (entry.kind == FileKind::kFolder)
                folders.push_back(folder + entry.name + '/');
        }
    }
}

bool CanListFolder(const std::string& folderUtf8)
{
    DIR* folder = ::opendir(folderUtf8.c_str());
    if (folder == nullptr)
        return false;
    ::closedir(folder);
    return true;
}

bool CanEnterFolder(const std::string& folderUtf8)
{
    // access() judges by the real user and group ids, not the effective ones.
    return ::access(folderUtf8.c_str(), X_OK) == 0;
}

bool CanWriteInFolder(const std::string& folderUtf8)
{
    return ::access(folderUtf8.c_str(), W_OK | X_OK) == 0;
}

bool HasRoomForAFile(const std::string& folderUtf8)
{
    struct statvfs info;
    if (::statvfs(folderUtf8.c_str(), &info) != 0)
        return true;
    // A file system that counts no file slots (f_files 0) has no limit there.
    return info.f_bavail > 0 && (info.f_files == 0 || info.f_favail > 0);
}

bool RemoveFile(const std::string& pathUtf8)
{
    return ::unlink(pathUtf8.c_str()) == 0;
}

bool RenameFile(const std::string& fromUtf8, const std::string& toUtf8)
{
    return ::rename(fromUtf8.c_str(), toUtf8.c_str()) == 0;
}

void SetFileHidden(const std::string& /*pathUtf8*/, bool /*hidden*/)
{
}

bool MakeFolder(const std::string& folderUtf8, int mode, int* error)
{
    if (::mkdir(folderUtf8.c_str(), mode_t(mode)) == 0)
        return true;
    if (error)
        *error = errno;
    return false;
}

bool MakeFolders(const std::string& folderUtf8, int mode, int* error, std::string* refusedIn)
{
    std::string part = folderUtf8.compare(0, 1, "/") == 0 ? "/" : "";
    // Takes one part per round and skips empty ones: "/a//b/" makes "/a", then "/a/b". A relative
    // path starts from an empty `part`, and an empty path makes nothing and returns true.
    for (size_t at = 0; at < folderUtf8.size();) {
        size_t end = folderUtf8.find('/', at);
        if (end == std::string::npos)
            end = folderUtf8.size();
        if (end > at) {
            if (!part.empty() && part.back() != '/')
                part += '/';
            part.append(folderUtf8, at, end - at);
            if (!IsFolder(part) && ::mkdir(part.c_str(), mode_t(mode)) != 0) {
                // Saved at once, because the IsFolder call below may overwrite errno.
                const int refusal = errno;
                // Made by someone else meanwhile is as good as made here.
                if (refusal != EEXIST || !IsFolder(part)) {
                    if (error)
                        *error = refusal;
                    if (refusedIn)
                        *refusedIn = FolderOfPath(part);
                    return false;
                }
            }
        }
        at = end + 1;
    }
    return true;
}

int CreateUniqueFile(const std::string& pathPrefixUtf8, std::string* pathUtf8)
{
    std::string pattern = pathPrefixUtf8 + "XXXXXX";
    // mkostemp replaces the six X's in place, so `pattern` holds the real name afterwards.
    // `*pathUtf8` is left untouched on failure.
    const int fd = ::mkostemp(&pattern[0], O_CLOEXEC);
    if (fd >= 0)
        *pathUtf8 = pattern;
    return fd;
}

bool SyncFiles(const std::vector<std::string>& pathsUtf8, int* error)
{
    // Starts the writing without waiting for it; a length of 0 means up to the end of the file.
    // Results are ignored here since fdatasync in the second loop waits and decides.
    for (const std::string& path : pathsUtf8) {
        const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        if (file.IsOpen())
            ::sync_file_range(file.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
        // else the wait below says why
    }
    for (const std::string& path : pathsUtf8) {
        FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        int failure = file.IsOpen() ? 0 : errno;
        if (file.IsOpen() && ::fdatasync(file.Get()) != 0)
            failure = errno;
        // `error` must not be null here, unlike in SyncFolder. Files after the failing one are not
        // waited for.
        if (!file.IsOpen() || failure != 0) {
            *error = failure;
            return false;
        }
    }
    return true;
}

bool SyncFolder(const std::string& folderUtf8, int* error)
{
    const FileDescriptor folder(::open(folderUtf8.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.IsOpen() && ::fsync(folder.Get()) == 0)
        return true;
    // Holds the errno of the open or of the fsync, whichever failed. The exceptions below apply
    // only to an opened folder, so that a failed open is always reported.
    const int failure = errno;
    // Folders that the file system does not write out itself.
    if (folder.IsOpen() && (failure == EINVAL || failure == ENOTSUP || failure == EROFS))
        return true;
    if (error)
        *error = failure;
    return false;
}
