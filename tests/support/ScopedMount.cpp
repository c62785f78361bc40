/*
 * Makes temporary mounts that end with the object. Each factory first checks that the process has
 * left its parent's mount namespace, so that a test binary started without `unshare` does not
 * change its starter's mounts. The result then holds either the folder to unmount or the reason
 * for failure, and the destructor acts only on a folder.
 */
#include "tests/support/ScopedMount.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// Reads errno, so it must be called before anything else can change it.
std::string Reason(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno) +
           (errno == EPERM ? " (mounting needs root)" : "");
}

// "" when this process has a mount namespace other than the one of the
// process that started it (`unshare --mount` makes one and then becomes the
// test binary); otherwise why no mount may be made.
std::string WhyNotInOwnNamespace()
{
    struct stat own {};
    struct stat starter {};
    const std::string parent = "/proc/" + std::to_string(::getppid()) + "/ns/mnt";
    if (::stat("/proc/self/ns/mnt", &own) != 0 || ::stat(parent.c_str(), &starter) != 0)
        return std::string("cannot compare mount namespaces: ") + std::strerror(errno) +
               " (mounting needs root)";
    // Device and inode together identify a namespace; equal pairs mean it is shared with the
    // parent.
    if (own.st_dev == starter.st_dev && own.st_ino == starter.st_ino)
        return "no mount namespace of the test's own: run the test binary under "
               "`unshare --mount`, as ctest does for the fault tests";
    return std::string();
}

} // namespace

ScopedMount ScopedMount::Tmpfs(const std::string& folder, unsigned long bytes, unsigned long files)
{
    ScopedMount result;
    result.whyNot_ = WhyNotInOwnNamespace();
    if (!result.whyNot_.empty())
        return result;
    std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    // With 0 the option is left out and the kernel picks its own inode limit. For 65536 bytes and
    // 10 files the options are "size=65536,mode=0755,nr_inodes=10".
    if (files != 0)
        options += ",nr_inodes=" + std::to_string(files);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
        result.folder_ = folder;
    else
        result.whyNot_ = Reason("mounting a tmpfs");
    return result;
}

ScopedMount ScopedMount::Bind(const std::string& from, const std::string& onto)
{
    ScopedMount result;
    result.whyNot_ = WhyNotInOwnNamespace();
    if (!result.whyNot_.empty())
        return result;
    if (::mount(from.c_str(), onto.c_str(), nullptr, MS_BIND, nullptr) == 0)
        result.folder_ = onto;
    else
        result.whyNot_ = Reason("binding the folder");
    return result;
}

ScopedMount ScopedMount::ReadOnly(const std::string& folder)
{
    ScopedMount result;
    result.whyNot_ = WhyNotInOwnNamespace();
    if (!result.whyNot_.empty())
        return result;
    // Binding the folder onto itself gives it a separate mount, so the read-only flag below does
    // not touch the file system around it.
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        result.whyNot_ = Reason("binding the folder");
        return result;
    }
    // The bind is a mount of its own from here on, so this unmounts it.
    result.folder_ = folder;
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        // Taken before umount2(), which may overwrite errno.
        result.whyNot_ = Reason("making the bind read-only");
        ::umount2(folder.c_str(), MNT_DETACH);
        // Already unmounted, so the destructor must not do it again.
        result.folder_.clear();
    }
    return result;
}

// The exchange leaves the source's folder empty for certain, so only one object unmounts it.
ScopedMount::ScopedMount(ScopedMount&& other) noexcept
    : folder_(std::exchange(other.folder_, std::string())), whyNot_(std::move(other.whyNot_))
{
}

ScopedMount::~ScopedMount()
{
    // A lazy unmount succeeds even while files in the folder are still open.
    if (!folder_.empty())
        ::umount2(folder_.c_str(), MNT_DETACH);
}

unsigned long long FreeBytes(const std::string& path)
{
    struct statvfs info;
    if (::statvfs(path.c_str(), &info) != 0)
        return 0;
    // Widened before multiplying; 100 free blocks of 4096 bytes give 409600.
    return static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
}
