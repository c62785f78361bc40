// The temporary folder on Linux: where it is, how much room it has, and
// private folders made in it.

#include "foundation/platform/TempFolder.h"

#include "foundation/UTF8.h"
#include "foundation/platform/WorkFileNames.h"

#include <wx/filename.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

std::mutex g_tempMutex;
std::string g_tempDirectory;
std::function<std::string()> g_tempNameSource;

std::string ReadTempDirectory()
{
    wxString folder;
    for (const char* name : {"TMPDIR", "TMP", "TEMP"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            folder = wxString::FromUTF8(value);
            if (!folder.empty())
                break;
        }
    }
    if (folder.empty())
        folder = wxFileName::GetTempDir();
    if (folder.empty())
        folder = wxS(".");
    if (!folder.EndsWith(wxS("/")))
        folder += '/';
    return ToUTF8(folder);
}

// How many random letters a temporary folder's name gets.
constexpr size_t kRandomLetters = 8;

} // namespace

std::string GetTempDirectory()
{
    std::lock_guard<std::mutex> lock(g_tempMutex);
    if (g_tempDirectory.empty())
        g_tempDirectory = ReadTempDirectory();
    return g_tempDirectory;
}

void ResetTempDirectoryCacheForTesting()
{
    std::lock_guard<std::mutex> lock(g_tempMutex);
    g_tempDirectory.clear();
}

void SetTempNameSourceForTesting(std::function<std::string()> source)
{
    std::lock_guard<std::mutex> lock(g_tempMutex);
    g_tempNameSource = std::move(source);
}

uint32_t GetFreeDiskSpaceMB()
{
    struct statvfs info;
    if (::statvfs(GetTempDirectory().c_str(), &info) != 0)
        return 0;
    const unsigned long long bytes =
        static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
    return static_cast<uint32_t>(bytes >> 20);
}

std::string CreateUniqueTempDirectory(const std::string& prefix)
{
    const std::string base = GetTempDirectory() + prefix;
    // An exclusive mkdir fails on anything that exists under the name, a
    // link included; a collision only costs another attempt.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string letters;
        {
            std::lock_guard<std::mutex> lock(g_tempMutex);
            if (g_tempNameSource)
                letters = g_tempNameSource();
        }
        if (letters.empty())
            letters = RandomLetters(kRandomLetters);
        const std::string candidate = base + letters;
        if (::mkdir(candidate.c_str(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return std::string();
        }
        // The umask may have taken bits away; the folder is ours, give it
        // exactly owner-only access.
        const int fd = ::open(candidate.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const bool ok = fd >= 0 && ::fchmod(fd, 0700) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!ok) {
            ::rmdir(candidate.c_str());
            return std::string();
        }
        return candidate + "/";
    }
    return std::string();
}
