#include "bench/BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <utility>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

extern char** environ;

namespace bench {

long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double TimeBest(int runs, const std::function<void()>& work)
{
    // For profiling: VELLORA_BENCH_RUNS raises every side's number of runs.
    if (const char* more = std::getenv("VELLORA_BENCH_RUNS"))
        runs = std::max(runs, std::atoi(more));
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

namespace {

double Seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

double WallSeconds()
{
    return Seconds(CLOCK_MONOTONIC);
}

double ThreadSeconds()
{
    return Seconds(CLOCK_THREAD_CPUTIME_ID);
}

double ProcessSeconds()
{
    return Seconds(CLOCK_PROCESS_CPUTIME_ID);
}

std::vector<std::vector<double>> TimeInTurns(int rounds,
                                             const std::vector<std::function<void()>>& works,
                                             double (*clock)())
{
    if (const char* more = std::getenv("VELLORA_BENCH_RUNS"))
        rounds = std::max(rounds, std::atoi(more));
    std::vector<std::vector<double>> times(works.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < works.size(); ++i) {
            const double start = clock();
            works[i]();
            times[i].push_back(clock() - start);
        }
    }
    return times;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

std::vector<double> MedianTimes(int rounds, const std::vector<std::function<void()>>& works,
                                double (*clock)())
{
    std::vector<double> medians;
    for (const std::vector<double>& times : TimeInTurns(rounds, works, clock))
        medians.push_back(Median(times));
    return medians;
}

double MedianRatio(const std::vector<double>& ours, const std::vector<double>& reference)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < ours.size() && i < reference.size(); ++i)
        if (reference[i] > 0)
            ratios.push_back(ours[i] / reference[i]);
    return Median(std::move(ratios));
}

void PrintFigure(const std::string& label, double value, const std::string& unit)
{
    std::printf("%s: %.4f %s\n", label.c_str(), value, unit.c_str());
}

void PrintRatio(const std::string& name, double value)
{
    std::printf("ratio %s %.3f\n", name.c_str(), value);
    std::fflush(stdout);
}

std::string FindTool(const std::string& program, const std::string& debianPackage)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    std::printf("%s is not installed (Debian package %s); no comparison\n",
                program.c_str(), debianPackage.c_str());
    return {};
}

namespace {

// Starts the program with its output discarded and waits for it; its exit
// status, or -1 when it could not be started. `usage` gets what it used.
int Spawn(const std::vector<std::string>& argv, rusage* usage)
{
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    if (wait4(pid, &status, 0, usage) < 0)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double Seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

} // namespace

int RunQuiet(const std::vector<std::string>& argv)
{
    rusage usage{};
    return Spawn(argv, &usage);
}

void StayOnOneProcessor()
{
    const int processor = sched_getcpu();
    if (processor < 0)
        return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processor, &set);
    sched_setaffinity(0, sizeof set, &set);
}

double RunQuietSeconds(const std::vector<std::string>& argv)
{
    rusage usage{};
    if (Spawn(argv, &usage) != 0)
        return -1;
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

namespace {
std::string g_scratch;
void RemoveScratch()
{
    std::error_code ec;
    if (!g_scratch.empty())
        std::filesystem::remove_all(g_scratch, ec);
}
} // namespace

std::string ScratchDir()
{
    if (g_scratch.empty()) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/vellora-bench-XXXXXX";
        if (mkdtemp(pattern.data())) {
            g_scratch = pattern + "/";
            std::atexit(RemoveScratch);
        }
    }
    return g_scratch;
}

void WaitForDisplay()
{
    using GetDefault = void* (*)();
    using Sync = void (*)(void*);
    static const auto getDefault =
        reinterpret_cast<GetDefault>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
    static const auto sync = reinterpret_cast<Sync>(dlsym(RTLD_DEFAULT, "gdk_display_sync"));
    if (!getDefault || !sync)
        return;
    if (void* display = getDefault())
        sync(display);
}

} // namespace bench
