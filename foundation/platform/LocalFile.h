// A file on a plain descriptor, the local side of one transfer: the upload
// reads it, the download creates or truncates it and writes it. Every
// failure comes back as a result and nothing is logged, so it is safe on the
// transfer's worker thread (wx's file classes would log from there).
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <cstddef>

class LocalFile {
public:
    LocalFile() = default;
    ~LocalFile(); // closes the file, if open
    LocalFile(const LocalFile&) = delete;
    LocalFile& operator=(const LocalFile&) = delete;

    bool OpenForReading(const wxString& path);
    // Creates the file or truncates it; new files get the umask's default.
    bool CreateForWriting(const wxString& path);

    // The size of a regular file opened for reading; -1 when it is not known.
    int64_t Size() const;

    // Up to `size` bytes; 0 at the end, -1 on an error.
    long Read(char* buffer, size_t size);
    // True when all `size` bytes were written.
    bool Write(const char* data, size_t size);

    // True when an open file was closed without an error.
    bool Close();

    // The errno of the last create, write or close that failed (ENOSPC for
    // a full disk); 0 when none did.
    int GetError() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};
