/*
 * Answers with the first source that yields a figure: the injected reader, then the MemAvailable
 * line of /proc/meminfo, then sysinfo. The parser's 0 means no figure, so an unreadable file or a
 * missing line leads to the sysinfo fallback. An injected reader's answer is final, even when it
 * is 0.
 */
#include "foundation/platform/AvailableMemory.h"

#include <fstream>
#include <sstream>
#include <utility>

#include <sys/sysinfo.h>

namespace {

AvailableMemoryReader& InjectedReader()
{
    static AvailableMemoryReader reader;
    return reader;
}

uint64_t ReadSysinfoMemory()
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return 0;
    // Both counts are in units of mem_unit bytes. They are widened first so that sum and product
    // are computed in 64 bits.
    return (uint64_t(info.freeram) + uint64_t(info.bufferram)) * info.mem_unit;
}

} // namespace

uint64_t ParseMemAvailable(const std::string& meminfo)
{
    static const std::string kKey = "MemAvailable:";
    std::istringstream lines(meminfo);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, kKey.size(), kKey) != 0)
            continue;
        // With nothing but blanks after the key this is npos, the loop never runs and the result
        // is 0.
        size_t pos = line.find_first_not_of(' ', kKey.size());
        uint64_t kibibytes = 0;
        bool digits = false;
        for (; pos < line.size() && line[pos] >= '0' && line[pos] <= '9'; ++pos) {
            kibibytes = kibibytes * 10 + uint64_t(line[pos] - '0');
            digits = true;
        }
        // The kernel writes the figure in kB, which are KiB.
        return digits ? kibibytes << 10 : 0;
    }
    return 0;
}

uint64_t ReadAvailableMemory()
{
    if (InjectedReader())
        return InjectedReader()();
    std::ifstream file("/proc/meminfo");
    std::stringstream text;
    text << file.rdbuf();
    if (const uint64_t available = ParseMemAvailable(text.str()))
        return available;
    return ReadSysinfoMemory();
}

void SetAvailableMemoryReaderForTesting(AvailableMemoryReader reader)
{
    InjectedReader() = std::move(reader);
}
