// Runs a program of the build from an argument list, never through a shell,
// waits for it and answers its exit status as the system reports it (0 to
// 255), so a test can tell status 255 from a program that did not start.
// Header only: any test binary may include it.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

extern char** environ;

// args[0] is the program's path. The child gets the test's environment
// without the variables named in `unset`. -1 when the program did not start
// or did not end normally.
inline int RunForStatus(const std::vector<std::string>& args,
                        const std::vector<std::string>& unset = {})
{
    std::vector<std::string> texts = args;
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string name(*entry, std::strcspn(*entry, "="));
        bool keep = true;
        for (const std::string& dropped : unset)
            keep = keep && name != dropped;
        if (keep)
            env.push_back(*entry);
    }
    env.push_back(nullptr);
    pid_t pid = -1;
    if (argv.size() < 2 || posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), env.data()) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
