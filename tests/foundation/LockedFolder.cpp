#include "tests/foundation/LockedFolder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool SetImmutable(const std::string& folder, bool on)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace

LockedFolder::LockedFolder(const std::string& folder)
    : folder_(folder)
{
    if (::geteuid() != 0) {
        locked_ = ::chmod(folder_.c_str(), 0500) == 0;
    } else {
        immutable_ = SetImmutable(folder_, true);
        locked_ = immutable_;
    }
}

LockedFolder::~LockedFolder()
{
    if (!locked_)
        return;
    if (immutable_)
        SetImmutable(folder_, false);
    else
        ::chmod(folder_.c_str(), 0700);
}
