// A FIFO for tests of code that must refuse to read one instead of waiting
// on it. Should the code under test still wait on it after a generous
// while, a guard opens the FIFO's writing end and closes it again, which
// ends the wait: the test then fails on Released() instead of hanging.
//
//     GuardedFifo fifo(dir.File("bild.jpg"));
//     ASSERT_TRUE(fifo.IsMade());
//     ... the code under test with fifo.Path() ...
//     EXPECT_FALSE(fifo.Released());
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class GuardedFifo {
public:
    explicit GuardedFifo(std::string path);
    // Stops the guard and removes the FIFO.
    ~GuardedFifo();
    GuardedFifo(const GuardedFifo&) = delete;
    GuardedFifo& operator=(const GuardedFifo&) = delete;

    bool IsMade() const { return made_; }
    const std::string& Path() const { return path_; }
    // Whether the guard had to end a wait on the FIFO.
    bool Released() const;

private:
    void Guard();

    std::string path_;
    bool made_ = false;
    mutable std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    bool released_ = false;
    std::thread guard_;
};
