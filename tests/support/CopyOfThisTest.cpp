/*
 * Lets a test case run itself again in a second process: /proc/self/exe gives the binary, a filter
 * picks the running case, and the marker variable tells the copy its role.
 */
#include "tests/support/CopyOfThisTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

bool IsCopyOfThisTest(const char* marker)
{
    return std::getenv(marker) != nullptr;
}

bool StartCopyOfThisTest(ChildProcess& copy, const char* marker, const std::string& tempFolder,
                         const std::vector<std::string>& extraEnv)
{
    char self[4096] = {};
    // readlink adds no terminator; the zeroed buffer and the spare byte provide it.
    if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return false;
    const testing::TestInfo* running = testing::UnitTest::GetInstance()->current_test_info();
    if (!running)
        return false;
    const std::string filter =
        std::string(running->test_suite_name()) + "." + running->name();
    std::vector<std::string> env{std::string(marker) + "=1", "TMPDIR=" + tempFolder};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    return copy.Start({self, "--gtest_brief=1", "--gtest_filter=" + filter}, env);
}

bool WaitForLine(ChildProcess& copy, const std::string& prefix, std::string& line)
{
    // The ten minutes apply to each line, not to the whole wait.
    while (copy.ReadLine(line, std::chrono::minutes(10))) {
        if (line.rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

void SayAndWaitToBeKilled(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    // Output to a pipe is buffered, so without the flush the waiting test would not see the line.
    std::fflush(stdout);
    for (;;)
        ::pause();
}
