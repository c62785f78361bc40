/*
 * Wraps one POSIX descriptor: opening first closes any earlier file, and reads and writes
 * interrupted by a signal are retried. A failed create, write or close records its errno, which
 * later successes do not clear.
 */
#include "foundation/platform/LocalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

LocalFile::~LocalFile()
{
    Close();
}

bool LocalFile::OpenForReading(const wxString& path)
{
    Close();
    fd_ = open(path.utf8_str(), O_RDONLY | O_CLOEXEC);
    return fd_ >= 0;
}

bool LocalFile::CreateForWriting(const wxString& path)
{
    Close();
    fd_ = open(path.utf8_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
        error_ = errno;
    return fd_ >= 0;
}

int64_t LocalFile::Size() const
{
    struct stat info;
    if (fd_ < 0 || fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return info.st_size;
}

long LocalFile::Read(char* buffer, size_t size)
{
    for (;;) {
        const ssize_t got = read(fd_, buffer, size);
        if (got >= 0 || errno != EINTR)
            return static_cast<long>(got);
    }
}

bool LocalFile::Write(const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd_, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno, so EIO is recorded; retrying it could loop forever.
        if (written <= 0) {
            error_ = written < 0 ? errno : EIO;
            return false;
        }
        // After a short write, say 60 of 100 bytes, the loop continues with the remaining 40.
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool LocalFile::Close()
{
    if (fd_ < 0)
        return false;
    const int result = close(fd_);
    // Forgotten even when close fails: Linux has already released the number, and closing it again
    // could hit another file.
    fd_ = -1;
    if (result != 0)
        error_ = errno;
    return result == 0;
}
