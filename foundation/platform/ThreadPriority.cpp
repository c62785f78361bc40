#include "foundation/platform/ThreadPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

void LowerCurrentThreadPriority()
{
    // Linux keeps a nice value per thread (PRIO_PROCESS with a thread id
    // addresses one thread). Ten steps below the current one match the
    // worker's priority of 25 on wx's scale of 0 to 100, where 50 is normal.
    const pid_t thread = static_cast<pid_t>(syscall(SYS_gettid));
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    if (current == -1 && errno != 0)
        return;
    const int lowered = current + 10 > 19 ? 19 : current + 10;
    setpriority(PRIO_PROCESS, static_cast<id_t>(thread), lowered);
}
