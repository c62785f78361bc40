// Causes the faults of a program's file steps through strace, for the tests
// that kill a save at each of its steps or make one of them fail: the
// program is traced once to list the calls that change files after it
// printed a marker line, then run again per step with that call killed
// (SIGKILL as the call is entered, so the call never happens) or failed
// with an errno. Programs start from an argument vector, never through a
// shell, with ASAN_OPTIONS=detect_leaks=0 (LeakSanitizer cannot work under
// ptrace). The program must be deterministic in its calls up to the step:
// a step is named by its call and how many such calls came before it.
#pragma once

#include <chrono>
#include <string>
#include <vector>

struct FileStep {
    std::string call;    // the system call, e.g. "renameat2"
    unsigned invocation; // the how-many-th call of that name in the process, from 1
    std::string line;    // strace's line for it, for messages
};

struct StepRun {
    bool killed = false; // ended by SIGKILL
    int status = -1;     // exit status when it ended by itself
    std::string output;  // what it printed on its standard output
};

// "" when strace is installed and may trace here; otherwise the reason, for
// the test's skip message.
std::string WhyStraceCannotRun();

// The calls that change files (opens that may create or write, writes to
// files, syncs, links, renames, removals, new folders, permission and time
// changes), in order, that the program makes after it printed `marker` as a
// line (with an empty marker: from its start). Empty, with `error` set, when
// it could not be traced or never printed the marker.
std::vector<FileStep> ListFileSteps(const std::vector<std::string>& argv,
                                    const std::string& marker, std::string* error);

// Runs the program under strace as the two below do, with no fault.
StepRun RunWithoutFault(const std::vector<std::string>& argv);
// Runs the program with `step` killed.
StepRun RunKilledAt(const std::vector<std::string>& argv, const FileStep& step);
// Runs the program with `step` failing with `errnoName` (e.g. "EIO").
StepRun RunFailingAt(const std::vector<std::string>& argv, const FileStep& step,
                     const std::string& errnoName);

// For the calls a program makes on threads of its own (a burning library's
// writer): runs it under strace following every thread, with the
// `invocation`-th call named `call` of each thread (strace counts per
// thread) killed as it is entered, or held for `delay` before it happens,
// as a device that stalls holds it.
StepRun RunKilledAtEachThreadsCall(const std::vector<std::string>& argv, const std::string& call,
                                   unsigned invocation);
StepRun RunDelayedAtEachThreadsCall(const std::vector<std::string>& argv, const std::string& call,
                                    unsigned invocation, std::chrono::milliseconds delay);
