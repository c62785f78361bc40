// A copy of the test process, forked to play another run of the program
// beside the test (a second designer on the same profile, another
// designer's update chain being set up) and killed with SIGKILL, as a crash
// would end it, when the test says so or when the object goes, whatever the
// test's outcome.
//
// Use: Start(body); the copy runs `body`, hands the byte it answers to the
// test (Answer) and then waits to be killed: it never returns into the
// test. `body` must not touch the display or anything the test's own
// threads hold.
#pragma once

#include <sys/types.h>

#include <functional>

class ForkedProcess {
public:
    ForkedProcess() = default;
    ~ForkedProcess() { Kill(); }
    ForkedProcess(const ForkedProcess&) = delete;
    ForkedProcess& operator=(const ForkedProcess&) = delete;

    // Forks and waits until the copy has answered; false when the fork
    // failed or the copy ended without an answer.
    bool Start(const std::function<char()>& body);

    // Like Start, but the copy answers from within `body` by calling the
    // function it is given, for a test that kills the copy while `body` is
    // still at work (a message it shows still up, say); `body` need not
    // return. A copy whose body returns without answering counts as ended
    // without an answer.
    using Answerer = std::function<void(char)>;
    bool StartAnswering(const std::function<void(const Answerer&)>& body);
    char Answer() const { return answer_; }
    pid_t Pid() const { return pid_; }

    // Kills the copy and collects it; nothing when none runs.
    void Kill();

private:
    pid_t pid_ = -1;
    char answer_ = 0;
};
