/*
 * Runs one child process at a time through posix_spawn, with a pipe to its input and another from
 * its output. ReadLine and ReadToEnd both draw on `pending`, which ReadMore fills, so they can be
 * mixed without losing text. The waiting and stopping calls do not read the output and close the
 * pipe at the end, so a test reads what it wants before them. An id or descriptor of -1 means
 * there is none.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace {

// Names are compared with their "=" included, so an extra "TZ=UTC" replaces TZ but leaves TZDATA
// alone.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra)
{
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const std::string& e : extra)
            replaced = replaced || e.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced)
            merged.push_back(text);
    }
    merged.insert(merged.end(), extra.begin(), extra.end());
    return merged;
}

// The pointers lead into `texts`, which must stay alive and unchanged until the spawn is done; the
// closing null ends the array.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildProcess::~ChildProcess()
{
    Stop();
}

bool ChildProcess::Start(const std::vector<std::string>& argv,
                         const std::vector<std::string>& extraEnv, bool captureOutput)
{
    if (pid > 0 || argv.empty())
        return false;
    int in[2], out[2];
    // Close-on-exec keeps these ends out of other children, which could otherwise hold a pipe open
    // and hide its end. The copies made by dup2 below do not inherit the flag.
    if (pipe2(in, O_CLOEXEC) != 0)
        return false;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    if (captureOutput)
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    else {
        // The output pipe then has no writer left after the start, so reading it reports the end
        // at once.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }

    std::vector<std::string> args = argv;
    std::vector<std::string> env = MergedEnvironment(extraEnv);
    std::vector<char*> argp = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    const int error = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop the child's ends: while it held out[1] itself, reading would never
    // reach the end.
    close(in[0]);
    close(out[1]);
    if (error != 0) {
        // A failed spawn may leave any value here, and Stop would send signals to it.
        pid = -1;
        close(in[1]);
        close(out[0]);
        return false;
    }
    input = in[1];
    output = out[0];
    return true;
}

ChildProcess::Read ChildProcess::ReadMore(std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        // Cut to whole milliseconds, so 0.9 ms left counts as 0 and is late.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (output < 0)
            return Read::kEnd;
        if (left.count() <= 0)
            return Read::kLate;
        pollfd p{output, POLLIN, 0};
        // A timeout or an interrupting signal goes round again, where the remaining time is worked
        // out anew.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = read(output, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return Read::kEnd;
        pending.append(buffer, static_cast<size_t>(got));
        return Read::kMore;
    }
}

bool ChildProcess::ReadLine(std::string& line, std::chrono::milliseconds guard)
{
    // Fixed once, so output trickling in without a line end cannot stretch the wait. Lines already
    // in `pending` are returned even with a guard of 0; an unfinished last line stays there for
    // ReadToEnd.
    const auto deadline = std::chrono::steady_clock::now() + guard;
    for (;;) {
        const size_t end = pending.find('\n');
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        if (ReadMore(deadline) != Read::kMore)
            return false;
    }
}

// Polls every 10 ms, and at least once even with a guard of 0. A waitpid error other than EINTR
// also gives true, as there is nothing to wait for; `status` then keeps the caller's value.
bool ChildProcess::Reap(std::chrono::milliseconds guard, int& status)
{
    const auto deadline = std::chrono::steady_clock::now() + guard;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int ChildProcess::Stop(std::chrono::milliseconds grace)
{
    // Closed before the signal, so a program watching its input sees the end too.
    if (input >= 0) {
        close(input);
        input = -1;
    }
    int status = -1;
    if (pid > 0) {
        kill(pid, SIGTERM);
        if (!Reap(grace, status)) {
            kill(pid, SIGKILL);
            Reap(std::chrono::seconds(10), status);
        }
        pid = -1;
    }
    if (output >= 0) {
        close(output);
        output = -1;
    }
    return status;
}

int ChildProcess::WaitForExit(std::chrono::milliseconds guard)
{
    const int status = WaitForStatus(guard);
    // A raw status of 768 is exit code 3; death by a signal gives -1.
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ChildProcess::WaitForStatus(std::chrono::milliseconds guard)
{
    if (pid <= 0)
        return -1;
    int status = 0;
    if (!Reap(guard, status)) {
        Stop(std::chrono::milliseconds(0));
        return -1;
    }
    // The process is already collected and its id may be reused, so Stop must only close the
    // pipes.
    pid = -1;
    Stop();
    return status;
}

bool ChildProcess::ReadToEnd(std::string& text, std::chrono::milliseconds guard)
{
    const auto deadline = std::chrono::steady_clock::now() + guard;
    Read read;
    do {
        read = ReadMore(deadline);
    } while (read == Read::kMore);
    // After a timeout this still hands over what had arrived.
    text = std::move(pending);
    pending.clear();
    return read == Read::kEnd;
}

void ChildProcess::Kill()
{
    if (pid > 0) {
        kill(pid, SIGKILL);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
    }
    Stop();
}

int RunChildProgram(const std::vector<std::string>& argv, std::chrono::milliseconds guard)
{
    ChildProcess child;
    if (!child.Start(argv, {}, false))
        return -1;
    return child.WaitForExit(guard);
}
