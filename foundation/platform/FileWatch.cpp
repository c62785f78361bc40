#include "foundation/platform/FileWatch.h"

#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Everything that can change what a look at a file in the folder answers
// (whether a name exists, its kind, its modification time), plus the
// folder itself going away.
constexpr uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY
                                | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF
                                | IN_ONLYDIR | IN_EXCL_UNLINK;

// statfs f_type values of the local file systems (linux/magic.h).
constexpr int64_t kExt234 = 0xEF53;
constexpr int64_t kXfs = 0x58465342;
constexpr int64_t kBtrfs = 0x9123683E;
constexpr int64_t kTmpfs = 0x01021994;
constexpr int64_t kF2fs = 0xF2F52010;
constexpr int64_t kOverlay = 0x794C7630;

} // namespace

FileWatch& FileWatch::Get()
{
    static FileWatch* instance = new FileWatch; // lives as long as the process
    return *instance;
}

FileWatch::~FileWatch()
{
    if (fd_ >= 0)
        close(fd_);
}

int FileWatch::Watch(int folderFd)
{
    if (!allowed_)
        return -1;
    if (fd_ < 0) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ < 0)
            return -1;
    }
    // Through the descriptor, so the watch is on exactly the folder the
    // caller opened, even if its path has changed meanwhile.
    const std::string path = "/proc/self/fd/" + std::to_string(folderFd);
    const int watch = inotify_add_watch(fd_, path.c_str(), kWatchMask);
    return watch < 0 ? -1 : watch;
}

void FileWatch::Unwatch(int watch)
{
    if (fd_ >= 0 && watch >= 0)
        inotify_rm_watch(fd_, watch);
}

void FileWatch::ReadEvents(std::vector<Event>* events)
{
    if (fd_ < 0)
        return;
    if (buffer_.empty())
        buffer_.resize(64 * 1024);
    for (;;) {
        const ssize_t got = read(fd_, buffer_.data(), buffer_.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return; // EAGAIN: nothing more is waiting
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= got;) {
            inotify_event event;
            std::memcpy(&event, buffer_.data() + at, sizeof(event));
            const char* name = buffer_.data() + at + sizeof(event);
            at += ssize_t(sizeof(event) + event.len);
            if (event.mask & IN_Q_OVERFLOW)
                events->push_back({-1, EventKind::kOverflow, std::string()});
            else if (event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT))
                events->push_back({event.wd, EventKind::kFolderGone, std::string()});
            else
                events->push_back(
                    {event.wd, EventKind::kChanged, std::string(name, strnlen(name, event.len))});
        }
    }
}

bool FileWatch::SeesEveryChange(int folderFd)
{
    struct statfs info;
    return fstatfs(folderFd, &info) == 0 && IsLocalFileSystemType(int64_t(info.f_type));
}

bool FileWatch::IsLocalFileSystemType(int64_t type)
{
    // f_type is signed on some architectures: compare the low 32 bits.
    switch (type & 0xFFFFFFFF) {
    case kExt234:
    case kXfs:
    case kBtrfs:
    case kTmpfs:
    case kF2fs:
    case kOverlay: return true;
    default: return false;
    }
}
