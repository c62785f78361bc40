// Program start on Linux: posix_spawn with an argument vector, waitpid, and
// the desktop's openers through wx.

#include "foundation/ProgramStart.h"

#include <wx/utils.h>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The child's status as a shell reports it (exit code, or 128 + signal).
int WaitForChild(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// Collects programs started without waiting, one small thread per program
// blocked in waitpid, so that none stays a zombie while the designer runs.
class ChildReaper {
public:
    void Watch(pid_t pid)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++pending_;
        }
        try {
            std::thread([this, pid] {
                WaitForChild(pid);
                Done();
            }).detach();
        } catch (const std::system_error&) {
            // No thread to spare: the child is collected when this process
            // ends. It has been started, which is what the caller asked.
            Done();
        }
    }

    void WaitIdle()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return pending_ == 0; });
    }

private:
    void Done()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        --pending_;
        idle_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable idle_;
    int pending_ = 0;
};

// Never destroyed: its threads may still wait when the process ends.
ChildReaper& Reaper()
{
    static ChildReaper* const reaper = new ChildReaper;
    return *reaper;
}

// Signal state for the child: nothing blocked, and ignored signals (the
// transfer layer ignores SIGPIPE) back to their defaults.
class SpawnAttributes {
public:
    SpawnAttributes()
    {
        ::posix_spawnattr_init(&attr_);
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        ::posix_spawnattr_setsigmask(&attr_, &none);
        ::posix_spawnattr_setsigdefault(&attr_, &all);
        ::posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&attr_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    const posix_spawnattr_t* Get() const { return &attr_; }

private:
    posix_spawnattr_t attr_;
};

bool IsUrl(const wxString& path)
{
    if (path.StartsWith(wxS("mailto:")))
        return true;
    const size_t colon = path.find(wxS("://"));
    if (colon == wxString::npos || colon == 0)
        return false;
    for (size_t i = 0; i < colon; ++i) {
        const wxUniChar c = path[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && !(i > 0 && other))
            return false;
    }
    return true;
}

} // namespace

int RunProgram(const wxArrayString& commandLine, bool wait, int* exitStatus)
{
    if (commandLine.empty() || commandLine[0].empty())
        return -1;

    std::vector<std::string> args;
    for (const wxString& entry : commandLine)
        args.emplace_back(entry.utf8_str().data());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    SpawnAttributes attributes;
    pid_t pid = 0;
    // glibc reports a failed exec as the result of posix_spawn itself.
    const bool searchPath = args[0].find('/') == std::string::npos;
    const int result = searchPath
        ? ::posix_spawnp(&pid, argv[0], nullptr, attributes.Get(), argv.data(), environ)
        : ::posix_spawn(&pid, argv[0], nullptr, attributes.Get(), argv.data(), environ);
    if (result != 0)
        return -1;

    if (wait) {
        const int status = WaitForChild(pid);
        if (exitStatus)
            *exitStatus = status;
    } else
        Reaper().Watch(pid);
    return 0;
}

int ShellOpen(const wxString& path, bool wait)
{
    if (path.empty())
        return -1;
    if (IsUrl(path))
        return wxLaunchDefaultBrowser(path) ? 0 : -1;

    struct stat st;
    const std::string bytes(path.utf8_str().data());
    if (::stat(bytes.c_str(), &st) != 0)
        return -1;
    if (S_ISREG(st.st_mode) && ::access(bytes.c_str(), X_OK) == 0) {
        wxArrayString commandLine;
        commandLine.Add(path);
        // Files on FAT sticks all look executable; what the system cannot
        // run goes to the desktop opener instead.
        if (RunProgram(commandLine, wait) == 0)
            return 0;
    }
    return wxLaunchDefaultApplication(path) ? 0 : -1;
}

void WaitForStartedProgramsForTesting()
{
    Reaper().WaitIdle();
}
