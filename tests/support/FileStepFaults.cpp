#include "tests/support/FileStepFaults.h"

#include "tests/support/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// How long one traced run may take before it counts as hung: far beyond
// what a run under the sanitizers takes on a loaded machine.
constexpr std::chrono::minutes kGuard{10};

// The calls that change files; what strace traces to list the steps.
const char* const kFileCalls[] = {
    "open",     "openat",  "creat",     "write",    "pwrite64", "writev",   "fsync",
    "fdatasync", "link",   "linkat",    "rename",   "renameat", "renameat2", "unlink",
    "unlinkat", "mkdir",   "mkdirat",   "rmdir",    "fchmod",   "fchmodat", "chmod",
    "utimensat", "ftruncate", "truncate", "fallocate", "copy_file_range",
};

std::string FindStrace()
{
    for (const char* path : {"/usr/bin/strace", "/bin/strace"}) {
        if (access(path, X_OK) == 0)
            return path;
    }
    return std::string();
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A new empty file in the temporary folder; its path.
std::string NewTempFile()
{
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/vellora-steps-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return std::string();
    close(fd);
    return pattern;
}

// Runs strace with `options` over `argv`; its wait status, or -1 when it
// did not start or did not end within a generous guard. What the traced
// program printed goes to `output` when given.
int RunStrace(const std::vector<std::string>& options, const std::vector<std::string>& argv,
              std::string* output = nullptr)
{
    std::vector<std::string> args = {FindStrace()};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("--");
    args.insert(args.end(), argv.begin(), argv.end());
    ChildProcess strace;
    if (!strace.Start(args, {"ASAN_OPTIONS=detect_leaks=0"}))
        return -1;
    std::string text;
    strace.ReadToEnd(text, kGuard);
    if (output)
        *output = text;
    return strace.WaitForStatus(kGuard);
}

// Whether the traced call on `line` (strace's text) changes a file.
bool ChangesFiles(const std::string& call, const std::string& line)
{
    if (call == "open" || call == "openat" || call == "creat")
        return call == "creat" || line.find("O_CREAT") != std::string::npos ||
               line.find("O_WRONLY") != std::string::npos ||
               line.find("O_RDWR") != std::string::npos ||
               line.find("O_TRUNC") != std::string::npos;
    if (call == "write" || call == "pwrite64" || call == "writev") {
        // Writes into files, not to the program's own standard streams,
        // pipes or event counters (strace -y names what each descriptor is).
        const char* text = line.c_str() + call.size() + 1;
        const int fd = std::atoi(text);
        const char* what = std::strchr(text, '<');
        return fd > 2 && what && what[1] == '/' && std::strncmp(what + 1, "/dev/", 5) != 0;
    }
    return true;
}

// Runs the program under strace with `options`.
StepRun RunTraced(const std::vector<std::string>& argv, const std::vector<std::string>& options)
{
    StepRun run;
    std::vector<std::string> all = {"-o", "/dev/null", "-qq", "-e", "signal=none"};
    all.insert(all.end(), options.begin(), options.end());
    const int status = RunStrace(all, argv, &run.output);
    if (status >= 0 && WIFSIGNALED(status))
        run.killed = WTERMSIG(status) == SIGKILL;
    else if (status >= 0 && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

StepRun RunAt(const std::vector<std::string>& argv, const FileStep& step,
              const std::string& injection)
{
    return RunTraced(argv, {"-e", "trace=" + step.call, "-e",
                            "inject=" + step.call + ":" + injection +
                                ":when=" + std::to_string(step.invocation)});
}

} // namespace

std::string WhyStraceCannotRun()
{
    if (FindStrace().empty())
        return "strace is not installed";
    const int status = RunStrace({"-o", "/dev/null", "-qq"}, {"/bin/true"});
    if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "strace may not trace here (ptrace refused)";
    return std::string();
}

std::vector<FileStep> ListFileSteps(const std::vector<std::string>& argv,
                                    const std::string& marker, std::string* error)
{
    std::vector<FileStep> steps;
    const std::string log = NewTempFile();
    if (log.empty()) {
        *error = "no temporary file";
        return steps;
    }
    std::string calls;
    for (const char* call : kFileCalls)
        calls += std::string(calls.empty() ? "" : ",") + call;
    // Long strings cut to a few characters keep the log small; the marker
    // is short.
    const int status = RunStrace({"-o", log, "-qq", "-y", "-s", "32", "-e", "signal=none", "-e",
                                  "trace=" + calls},
                                 argv);
    const std::string text = ReadAll(log);
    unlink(log.c_str());
    if (status < 0 || !WIFEXITED(status)) {
        *error = "the traced program did not end by itself";
        return steps;
    }

    // "write(1<what standard output is>, "marker\n", ...".
    const std::string markerText = ", \"" + marker + "\\n\"";
    std::map<std::string, unsigned> counts;
    bool after = marker.empty();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t paren = line.find('(');
        if (paren == std::string::npos || paren == 0 || line[0] == '-' || line[0] == '+')
            continue;
        const std::string call = line.substr(0, paren);
        const unsigned invocation = ++counts[call];
        if (!after) {
            after = (line.compare(0, 8, "write(1<") == 0 || line.compare(0, 8, "write(1,") == 0) &&
                    line.find(markerText) != std::string::npos;
            continue;
        }
        if (ChangesFiles(call, line))
            steps.push_back({call, invocation, line});
    }
    if (!after)
        *error = "the program never printed \"" + marker + "\"";
    return steps;
}

StepRun RunWithoutFault(const std::vector<std::string>& argv)
{
    return RunTraced(argv, {"-e", "trace=none"});
}

StepRun RunKilledAt(const std::vector<std::string>& argv, const FileStep& step)
{
    return RunAt(argv, step, "signal=SIGKILL");
}

StepRun RunFailingAt(const std::vector<std::string>& argv, const FileStep& step,
                     const std::string& errnoName)
{
    return RunAt(argv, step, "error=" + errnoName);
}

namespace {

StepRun RunAtEachThreadsCall(const std::vector<std::string>& argv, const std::string& call,
                             unsigned invocation, const std::string& injection)
{
    return RunTraced(argv, {"-f", "-e", "trace=" + call, "-e",
                            "inject=" + call + ":" + injection +
                                ":when=" + std::to_string(invocation)});
}

} // namespace

StepRun RunKilledAtEachThreadsCall(const std::vector<std::string>& argv, const std::string& call,
                                   unsigned invocation)
{
    return RunAtEachThreadsCall(argv, call, invocation, "signal=SIGKILL");
}

StepRun RunDelayedAtEachThreadsCall(const std::vector<std::string>& argv, const std::string& call,
                                    unsigned invocation, std::chrono::milliseconds delay)
{
    // strace takes the delay in microseconds.
    return RunAtEachThreadsCall(argv, call, invocation,
                                "delay_enter=" + std::to_string(delay.count() * 1000));
}
