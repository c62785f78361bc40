// A program a test starts and stops again: test servers, the tools that
// make their certificates, and the programs the fault tests trace and kill.
// Started from an argument vector, never through a shell; every wait is
// bounded. Stopping touches only the process this object started, by its
// id.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess(); // Stop()
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] (a full path) with the test's environment plus `extraEnv`
    // ("NAME=value" entries, replacing variables of those names). Its
    // standard input is a pipe held open until Stop, so a server can watch
    // for its parent's end; its standard output is a pipe ReadLine reads and
    // its standard error goes to the test's (both to /dev/null without
    // `captureOutput`). False when it did not start.
    bool Start(const std::vector<std::string>& argv,
               const std::vector<std::string>& extraEnv = {}, bool captureOutput = true);

    // The next line of the program's output without its line end; false
    // when none came within `guard` or the output ended.
    bool ReadLine(std::string& line, std::chrono::milliseconds guard);

    // Closes its input, asks it to end (SIGTERM) and waits up to `grace`,
    // then kills it. Returns its exit status as waitpid gives it, -1 when
    // nothing was running.
    int Stop(std::chrono::milliseconds grace = std::chrono::seconds(5));

    // Waits up to `guard` for the program to end on its own; kills it when
    // it does not. Its exit code, or -1 when it did not end normally.
    int WaitForExit(std::chrono::milliseconds guard);
    // The same, answering its status as waitpid gives it (a program ended
    // by a signal included), or -1 when it had to be killed or nothing ran.
    int WaitForStatus(std::chrono::milliseconds guard);

    // The program's whole output from here to its end (it closed its
    // output, mostly by ending); false when the end did not come within
    // `guard`.
    bool ReadToEnd(std::string& text, std::chrono::milliseconds guard);

    // Ends the program at once with SIGKILL, as a crash or a power cut
    // would end it, and collects it.
    void Kill();

    pid_t Pid() const { return pid; }

private:
    enum class Read { kMore, kEnd, kLate };
    // Appends what the program wrote next to `pending`: kEnd once its output
    // has ended, kLate when nothing came before `deadline`.
    Read ReadMore(std::chrono::steady_clock::time_point deadline);
    bool Reap(std::chrono::milliseconds guard, int& status);

    pid_t pid = -1;
    int input = -1;
    int output = -1;
    std::string pending;
};

// Runs a program to its end with its output and errors thrown away; its exit code, or
// -1 when it could not start, died of a signal or overran `guard`.
int RunChildProgram(const std::vector<std::string>& argv,
                    std::chrono::milliseconds guard = std::chrono::seconds(60));
