/*
 * Chooses the lock by effective user id, chmod or mount, and records the outcome and the reason
 * for a failure.
 */
#include "tests/foundation/LockedFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

LockedFolder::LockedFolder(const std::string& folder)
    : folder_(folder)
{
    if (::geteuid() != 0) {
        locked_ = ::chmod(folder_.c_str(), 0500) == 0;
        if (!locked_)
            whyNot_ = std::string("chmod: ") + std::strerror(errno);
        return;
    }
    mount_ = std::make_unique<ScopedMount>(ScopedMount::ReadOnly(folder_));
    locked_ = mount_->IsMounted();
    whyNot_ = mount_->WhyNot();
}

LockedFolder::~LockedFolder()
{
    // Undoes the chmod; a mount is left to the destructor of mount_.
    if (locked_ && !mount_)
        ::chmod(folder_.c_str(), 0700);
}
