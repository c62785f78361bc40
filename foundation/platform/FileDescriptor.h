// Owns one open file descriptor and closes it when it goes away, so that no
// early return leaks one. The platform layer's file code (safe saves,
// copies, folder looks) holds its descriptors in these.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <utility>

class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes `fd` (-1 or any negative value: none).
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other) {
            Close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Get() const { return fd_; }
    // Hands the descriptor over to the caller, who closes it.
    int Release() { return std::exchange(fd_, -1); }
    // Writes all `size` bytes, however many calls it takes; false on an
    // error (a full disk, a file-size limit) or when nothing is open.
    bool WriteAll(const char* bytes, size_t size) const
    {
        while (size > 0) {
            const ssize_t done = ::write(fd_, bytes, size);
            if (done < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            bytes += done;
            size -= static_cast<size_t>(done);
        }
        return true;
    }
    // Reads exactly `count` bytes from `offset` on, however many calls it
    // takes, without moving the file position; false on an error, at the
    // file's end or when nothing is open.
    bool ReadAllAt(uint64_t offset, void* buffer, size_t count) const
    {
        auto* bytes = static_cast<char*>(buffer);
        while (count > 0) {
            const ssize_t got = ::pread(fd_, bytes, count, off_t(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            bytes += got;
            offset += uint64_t(got);
            count -= size_t(got);
        }
        return true;
    }
    // Closes now; false when close reports an error (some file systems
    // report a failed write only there). True when nothing was open.
    bool Close() { return fd_ < 0 || ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_ = -1;
};
