#include "foundation/platform/InstanceLock.h"

#include "foundation/UTF8.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Read access suffices for the lock, and it opens a file on a read-only
// folder or one whose write permission was lost with a copied profile.
int OpenLockFile(const std::string& path)
{
    return ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}

} // namespace

InstanceLock::InstanceLock(const wxString& path)
{
    const std::string bytes = ToUTF8(path);
    file_ = FileDescriptor(OpenLockFile(bytes));
    if (!file_.IsOpen())
        error_ = errno;
    struct stat info {};
    if (error_ == EACCES && ::lstat(bytes.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_uid == ::geteuid() && ::chmod(bytes.c_str(), 0600) == 0) {
        // A file of ours that we may not even read: its permissions were
        // wrong, not its owner.
        file_ = FileDescriptor(OpenLockFile(bytes));
        error_ = file_.IsOpen() ? 0 : errno;
    }
    if (!file_.IsOpen())
        return;
    int locked;
    do {
        locked = ::flock(file_.Get(), LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        state_ = State::kHeld;
        return;
    }
    if (errno == EWOULDBLOCK) {
        state_ = State::kHeldElsewhere;
        return;
    }
    error_ = errno;
    file_.Close();
}
