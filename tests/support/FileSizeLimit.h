// Lowers the process's file-size limit for the life of the object, so that
// writes beyond `bytes` fail with EFBIG (SIGXFSZ is ignored meanwhile)
// instead of killing the process: a full disk that even root cannot avoid.
// Restores the limit and the signal's handler afterwards. Not for use while
// other threads write files.
#pragma once

#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_ {};
    void (*oldHandler_)(int) = nullptr;
};
