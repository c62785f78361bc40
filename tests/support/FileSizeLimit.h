// Lowers the process's file-size limit for as long as it lives, so that a
// write beyond `bytes` fails with EFBIG, as on a full disk, whoever runs the
// test (root included). The signal that would end the process meanwhile is
// ignored; both come back when the object goes away.
#pragma once

#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
};
