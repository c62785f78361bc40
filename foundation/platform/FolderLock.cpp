#include "foundation/platform/FolderLock.h"

#include "foundation/UTF8.h"

#include <cerrno>
#include <chrono>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>

FolderLock::FolderLock(const wxString& folder, std::chrono::milliseconds shareWait)
    : folder_(::open(ToUTF8(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      shareWait_(shareWait)
{
}

bool FolderLock::TryExclusive()
{
    if (!folder_.IsOpen())
        return !gaveUp_;
    while (::flock(folder_.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        return errno != EWOULDBLOCK;
    }
    return true;
}

void FolderLock::Share()
{
    if (!folder_.IsOpen())
        return;
    const auto deadline = std::chrono::steady_clock::now() + shareWait_;
    while (::flock(folder_.Get(), LOCK_SH | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            folder_.Close();
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            // Held alone for longer than any tidy takes: not by a save
            // (a designer's claim on its profile folder, which may hold
            // books too). The save goes on, but tidies nothing under it.
            folder_.Close();
            gaveUp_ = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
