// Makes one folder refuse new and removed entries, for the fault tests of
// failures that need an unwritable folder. An unprivileged process gets mode
// 0500; root, which ignores modes (and whose right to set the immutable flag
// a container or the file system may withhold), gets a read-only bind mount
// of the folder onto itself, made in the fault tests' own mount namespace
// (tests/support/ScopedMount.h). The folder is unlocked again when the
// object goes away.
#pragma once

#include "tests/support/ScopedMount.h"

#include <memory>
#include <string>

class LockedFolder {
public:
    explicit LockedFolder(const std::string& folder);
    ~LockedFolder();
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    // False when the folder could not be locked; WhyNot says why, for the
    // test's message.
    bool IsLocked() const { return locked_; }
    const std::string& WhyNot() const { return whyNot_; }

private:
    std::string folder_;
    bool locked_ = false;
    std::unique_ptr<ScopedMount> mount_;
    std::string whyNot_;
};
