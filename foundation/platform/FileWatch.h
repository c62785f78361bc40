// Tells which folders have changed since it was last asked: the process's
// one watch over folders, so a caller may keep what it learnt about a
// folder's files until the folder reports a change. Used by
// render/FileStatusScope only.
//
// Use: Watch() a folder before looking at it; later ReadEvents() reports the
// names that changed in it, that the folder itself went away (or moved, or
// stopped being watched), or that changes were lost (kOverflow: forget
// everything learnt). Two paths of one folder get the same watch id.
// Not thread-safe: the caller serialises every call.
//
// Only changes made through the folder are seen: on local file systems
// (SeesEveryChange) a file created, removed, renamed, written, truncated or
// touched through its path in the folder reports; a write to another hard
// link of the file made through another folder does not, and neither does
// a write through a memory mapping. Callers therefore keep no answers about
// files with more than one link.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class FileWatch {
public:
    enum class EventKind {
        // `name` in the folder of `watch` changed; an empty name: the
        // folder's own attributes (its access rights, say)
        kChanged,
        kFolderGone, // the folder was removed or moved, or its watch ended
        kOverflow,   // events were lost: every folder may have changed
    };
    struct Event {
        int watch;
        EventKind kind;
        std::string name;
    };

    // The process's instance, opened on first use.
    static FileWatch& Get();

    // Starts watching the folder open as `folderFd` (any descriptor of it,
    // O_PATH will do) and answers the watch id, or -1 when the folder cannot
    // be watched (not a folder, no watches or instances left, watching
    // turned off).
    int Watch(int folderFd);
    // Ends a watch; its last events may still be read (a kFolderGone).
    void Unwatch(int watch);
    // Appends the events waiting now to `events`, without blocking.
    void ReadEvents(std::vector<Event>* events);

    // Whether every change in the folder open as `folderFd` reaches its
    // watch: true on local file systems only.
    static bool SeesEveryChange(int folderFd);
    // The file-system types (statfs f_type) that SeesEveryChange trusts.
    static bool IsLocalFileSystemType(int64_t type);

    // Off: Watch answers -1 as when the system has no watches left (for
    // tests of that case).
    void SetWatchingAllowed(bool allowed) { allowed_ = allowed; }

    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

private:
    FileWatch() = default;
    ~FileWatch();

    int fd_ = -1;
    std::atomic<bool> allowed_{true};
    std::vector<char> buffer_;
};
