// The running test case started again in a copy of its test binary, for a
// test that kills the process playing the designer at a moment it chooses,
// as a crash or a power cut would, and then looks at what is on disk.
//
// Use: the case asks IsCopyOfThisTest(marker) first. In the copy it plays
// its part and ends with SayAndWaitToBeKilled(line). In the test itself it
// calls StartCopyOfThisTest, waits with WaitForLine for what the copy says,
// kills the copy (ChildProcess::Kill) and opens what it left.
#pragma once

#include "tests/support/ChildProcess.h"

#include <string>
#include <vector>

// Whether this process is the copy: `marker` (a variable's name) is set.
bool IsCopyOfThisTest(const char* marker);

// Starts this binary for the running case alone, with `marker` set and the
// temporary folder `tempFolder` (whatever the killed copy makes there goes
// with the test's own folder), plus `extraEnv` ("NAME=value": another
// display, a toolkit setting read at start-up); false when it did not start.
bool StartCopyOfThisTest(ChildProcess& copy, const char* marker, const std::string& tempFolder,
                         const std::vector<std::string>& extraEnv = {});

// Reads the copy's output up to the first line that starts with `prefix`,
// into `line`; false when the copy ended or went quiet for ten minutes
// first (`line` then holds the last line read).
bool WaitForLine(ChildProcess& copy, const std::string& prefix, std::string& line);

// In the copy: writes `line` to the output and waits to be killed.
[[noreturn]] void SayAndWaitToBeKilled(const std::string& line);
