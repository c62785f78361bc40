#include "tests/support/GuardedFifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <utility>

namespace {

// Far longer than any refusal takes, even under the sanitizers.
constexpr std::chrono::seconds kPatience(20);

} // namespace

GuardedFifo::GuardedFifo(std::string path) : path_(std::move(path))
{
    made_ = mkfifo(path_.c_str(), 0600) == 0;
    if (made_)
        guard_ = std::thread(&GuardedFifo::Guard, this);
}

GuardedFifo::~GuardedFifo()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    if (guard_.joinable())
        guard_.join();
    if (made_)
        unlink(path_.c_str());
}

bool GuardedFifo::Released() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return released_;
}

void GuardedFifo::Guard()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_.wait_for(lock, kPatience, [this] { return stopping_; })) {
        // Opening for writing without waiting succeeds only while someone
        // has the FIFO open for reading; closing it at once gives that
        // reader the end of the file.
        const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            released_ = true;
            close(fd);
        }
    }
}
