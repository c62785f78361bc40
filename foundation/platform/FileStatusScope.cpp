/*
 * Answers whether a path leads to something other than a folder, and when it was modified, while
 * sparing repeated path walks. The outermost scope on a thread registers itself in thread-local
 * state, and LookAt goes through that scope's folder descriptors, falling back to a plain stat
 * without them. Since the state is per thread, a scope must be destroyed on the thread that made
 * it.
 */
#include "foundation/platform/FileStatusScope.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>

namespace {

std::atomic<uint64_t> g_nextScope{1};
thread_local uint64_t t_scope = 0;
thread_local FileStatusScope* t_outermost = nullptr;

// What stat(2) told about a path: it exists and is no folder.
bool ExistsAsFile(int result, const struct stat& info, int64_t* seconds)
{
    // The result is tested first because a failed stat leaves `info` unfilled.
    const bool exists = result == 0 && !S_ISDIR(info.st_mode);
    *seconds = exists ? int64_t(info.st_mtim.tv_sec) : 0;
    return exists;
}

} // namespace

FileStatusScope::FileStatusScope()
{
    if (t_outermost == nullptr) {
        // Counting starts at 1, so 0 can mean no scope. Relaxed order is enough, as the number
        // only has to be unique.
        t_scope = g_nextScope.fetch_add(1, std::memory_order_relaxed);
        t_outermost = this;
    }
}

FileStatusScope::~FileStatusScope()
{
    if (t_outermost == this) {
        t_scope = 0;
        t_outermost = nullptr;
    }
}

uint64_t FileStatusScope::Current()
{
    return t_scope;
}

int FileStatusScope::FolderDescriptor(const std::string& folderUtf8)
{
    auto found = folders_.find(folderUtf8);
    if (found == folders_.end()) {
        FileDescriptor folder(open(folderUtf8.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        // A folder that failed to open is kept too, as -1, so it is not tried again in this scope.
        found = folders_.emplace(folderUtf8, std::move(folder)).first;
    }
    return found->second.Get();
}

bool FileStatusScope::LookAt(const std::string& pathUtf8, int64_t* seconds)
{
    struct stat info;
    FileStatusScope* scope = t_outermost;
    const size_t slash = pathUtf8.rfind('/');
    if (scope != nullptr && slash != std::string::npos && slash + 1 < pathUtf8.size()) {
        // "/a/b.jpg" gives folder "/a" and name "b.jpg"; "/b.jpg" keeps the slash and gives "/".
        const int folder = scope->FolderDescriptor(pathUtf8.substr(0, slash == 0 ? 1 : slash));
        if (folder >= 0) {
            const char* name = pathUtf8.c_str() + slash + 1;
            return ExistsAsFile(fstatat(folder, name, &info, 0), info, seconds);
        }
    }
    return ExistsAsFile(stat(pathUtf8.c_str(), &info), info, seconds);
}
