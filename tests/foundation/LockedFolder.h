// Makes one folder refuse new and removed entries for this process, for
// tests of failures that need an unwritable folder. An unprivileged process
// gets mode 0500; root, which ignores modes, gets the immutable flag. The
// folder is unlocked again when the object goes away.
#pragma once

#include <string>

class LockedFolder {
public:
    explicit LockedFolder(const std::string& folder);
    ~LockedFolder();
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    // False when the folder could not be locked (a file system without the
    // immutable flag, or no right to set it); the test should then skip.
    bool IsLocked() const { return locked_; }

private:
    std::string folder_;
    bool locked_ = false;
    bool immutable_ = false;
};
