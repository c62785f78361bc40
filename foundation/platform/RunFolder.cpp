#include "foundation/platform/RunFolder.h"

#include "foundation/PlatformHelpers.h"
#include "foundation/UTF8.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The file in each run folder that names its run and stays locked while the
// run lives.
constexpr char kOwnerFile[] = "owner";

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

// Whether the run folder `name` in the open folder `parent` belongs to a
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

} // namespace

RunFolder::RunFolder(const wxString& path, FileDescriptor owner)
    : path_(path), owner_(std::move(owner))
{
}

std::unique_ptr<RunFolder> RunFolder::Create(const wxString& prefix)
{
    const wxString path = CreateUniqueTempDirectory(prefix);
    if (path.empty())
        return nullptr;
    FileDescriptor owner = ClaimFolder(path);
    if (!owner.IsOpen()) {
        DeleteDirectoryTree(path);
        return nullptr;
    }
    return std::unique_ptr<RunFolder>(new RunFolder(path, std::move(owner)));
}

RunFolder::~RunFolder()
{
    DeleteDirectoryTree(path_);
}

void RunFolder::RemoveLeftovers(const wxString& prefix)
{
    const std::string temp = ToUTF8(GetTempDirectory());
    const std::string start = ToUTF8(prefix);
    DIR* listing = ::opendir(temp.c_str());
    if (!listing)
        return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strncmp(entry->d_name, start.c_str(), start.size()) == 0 &&
            IsLeftover(::dirfd(listing), entry->d_name))
            leftovers.push_back(entry->d_name);
    }
    ::closedir(listing);
    for (const std::string& name : leftovers)
        DeleteDirectoryTree(wxString::FromUTF8(temp + name));
}
