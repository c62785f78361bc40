/*
 * Forks the test process and brings one byte back from the copy through a pipe. Start is
 * StartAnswering with a body that answers as it returns; a positive pid_ marks a copy that Kill
 * still has to collect.
 */
#include "tests/support/ForkedProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

bool ForkedProcess::Start(const std::function<char()>& body)
{
    return StartAnswering([&body](const Answerer& answer) { answer(body()); });
}

bool ForkedProcess::StartAnswering(const std::function<void(const Answerer&)>& body)
{
    if (pid_ > 0)
        return false;
    int ready[2];
    if (::pipe(ready) != 0)
        return false;
    pid_ = ::fork();
    if (pid_ < 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return false;
    }
    if (pid_ == 0) {
        ::close(ready[0]);
        bool answered = false;
        body([&](char byte) {
            if (answered)
                return;
            answered = true;
            if (::write(ready[1], &byte, 1) != 1)
                ::_exit(1);
        });
        // _exit skips the exit handlers and destructors inherited from the test.
        if (!answered)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    // With the parent's writing end closed, a copy that dies unanswered makes read return 0
    // instead of blocking.
    ssize_t got;
    do {
        got = ::read(ready[0], &answer_, 1);
    } while (got < 0 && errno == EINTR);
    ::close(ready[0]);
    return got == 1;
}

void ForkedProcess::Kill()
{
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}
