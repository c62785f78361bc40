// A fresh temporary folder for one test, removed with everything in it when
// the object goes away. Links inside are removed as links, never followed.
#pragma once

#include <wx/string.h>

#include <ctime>
#include <string>

class ScopedTempDir {
public:
    ScopedTempDir();
    ~ScopedTempDir();
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;

    // The folder, ending with '/'.
    const std::string& Path() const { return path_; }
    wxString WxPath() const { return wxString::FromUTF8(path_); }

    // Path() + name (UTF-8); the file need not exist.
    std::string File(const std::string& name) const { return path_ + name; }
    wxString WxFile(const std::string& name) const { return wxString::FromUTF8(File(name)); }

    // Writes bytes to Path() + name, creating sub-folders; returns the full path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

// Whole-file helpers for tests; a missing file reads as "".
std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// Sets the file's modification (and access) time; a failure fails the test.
void SetModificationTime(const std::string& path, time_t seconds);
