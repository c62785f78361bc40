#include "foundation/platform/InstanceLock.h"

#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Read access suffices for the lock, and it opens a file on a read-only
// folder or one whose write permission was lost with a copied profile. A
// FIFO or a device put there between the look and the open must not make
// the open wait: the descriptor is checked afterwards.
int OpenLockFile(const std::string& path)
{
    return ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
}

// 0 when the lock on `fd` is now held, else the errno (EWOULDBLOCK: another
// holds it).
int LockAlone(int fd)
{
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

} // namespace

InstanceLock::InstanceLock(const wxString& path)
{
    const std::string bytes = ToUTF8(path);
    struct stat info {};
    if (::lstat(bytes.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        refused_ = true;
    } else {
        file_ = FileDescriptor(OpenLockFile(bytes));
        if (!file_.IsOpen())
            error_ = errno;
        if (error_ == EACCES && ::lstat(bytes.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid() && ::chmod(bytes.c_str(), 0600) == 0) {
            // A file of ours that we may not even read: its permissions were
            // wrong, not its owner.
            file_ = FileDescriptor(OpenLockFile(bytes));
            error_ = file_.IsOpen() ? 0 : errno;
        }
        // Something else took the name between the look and the open.
        if (error_ == ELOOP ||
            (file_.IsOpen() && (::fstat(file_.Get(), &info) != 0 || !S_ISREG(info.st_mode)))) {
            file_.Close();
            refused_ = true;
        }
    }

    const std::string folderBytes = FolderOfPath(bytes);
    folder_ = FileDescriptor(::open(folderBytes.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (file_.IsOpen()) {
        const int failure = LockAlone(file_.Get());
        if (failure == EWOULDBLOCK) {
            state_ = State::kHeldElsewhere;
            return;
        }
        if (failure == 0) {
            // A run that could not have the file holds the folder instead.
            if (folder_.IsOpen() && LockAlone(folder_.Get()) == EWOULDBLOCK) {
                file_.Close();
                state_ = State::kHeldElsewhere;
                return;
            }
            // The folder stays free for the saves of books kept there.
            folder_.Close();
            state_ = State::kHeld;
            error_ = 0;
            return;
        }
        error_ = failure;
        file_.Close();
    }

    if (!folder_.IsOpen()) {
        if (error_ == 0)
            error_ = errno;
        return;
    }
    const int failure = LockAlone(folder_.Get());
    if (failure == 0) {
        state_ = State::kHeld;
        error_ = 0;
        return;
    }
    if (failure == EWOULDBLOCK) {
        state_ = State::kHeldElsewhere;
        return;
    }
    if (error_ == 0)
        error_ = failure;
    folder_.Close();
}
