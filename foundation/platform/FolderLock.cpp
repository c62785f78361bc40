#include "foundation/platform/FolderLock.h"

#include "foundation/UTF8.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

FolderLock::FolderLock(const wxString& folder)
    : folder_(::open(ToUTF8(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
}

bool FolderLock::TryExclusive()
{
    if (!folder_.IsOpen())
        return true;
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
    while (::flock(folder_.Get(), LOCK_SH) != 0 && errno == EINTR) {
    }
}
