#include "tests/support/ScopedMount.h"

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

std::string Reason(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno) +
           (errno == EPERM ? " (mounting needs root)" : "");
}

} // namespace

ScopedMount ScopedMount::Tmpfs(const std::string& folder, unsigned long bytes)
{
    ScopedMount result;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
        result.folder_ = folder;
    else
        result.whyNot_ = Reason("mounting a tmpfs");
    return result;
}

ScopedMount ScopedMount::ReadOnly(const std::string& folder)
{
    ScopedMount result;
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        result.whyNot_ = Reason("binding the folder");
        return result;
    }
    // The bind is a mount of its own from here on, so this unmounts it.
    result.folder_ = folder;
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        result.whyNot_ = Reason("making the bind read-only");
        ::umount2(folder.c_str(), MNT_DETACH);
        result.folder_.clear();
    }
    return result;
}

ScopedMount::ScopedMount(ScopedMount&& other) noexcept
    : folder_(std::exchange(other.folder_, std::string())), whyNot_(std::move(other.whyNot_))
{
}

ScopedMount::~ScopedMount()
{
    if (!folder_.empty())
        ::umount2(folder_.c_str(), MNT_DETACH);
}

unsigned long long FreeBytes(const std::string& path)
{
    struct statvfs info;
    if (::statvfs(path.c_str(), &info) != 0)
        return 0;
    return static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
}
