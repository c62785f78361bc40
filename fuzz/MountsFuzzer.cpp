// The drive list parses the kernel's mount table; any bytes must give a
// consistent list (one root, label and kind per volume) and never crash.

#include "foundation/platform/Drives.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An in-memory file, so no disk is touched per input.
    const int fd = ::memfd_create("mounts", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    if (::write(fd, data, size) == static_cast<ssize_t>(size)) {
        std::vector<std::string> roots;
        wxArrayString labels;
        std::vector<int32_t> kinds;
        ListDrivesFromMounts("/proc/self/fd/" + std::to_string(fd), roots, labels, kinds);
        if (roots.size() != labels.size() || roots.size() != kinds.size())
            std::abort();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].empty() || roots[i].front() != '/' || roots[i].back() != '/'
                || kinds[i] < 0 || kinds[i] > 3)
                std::abort();
    }
    ::close(fd);
    return 0;
}
