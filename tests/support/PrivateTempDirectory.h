// A fresh temporary folder that the program takes for the system's while
// the object lives (TMPDIR, with the program's cached temporary folder
// forgotten on both ends): what runs leave there shows alone, whatever else
// runs on the machine. Not for use while other threads run.
#pragma once

#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

class PrivateTempDirectory {
public:
    PrivateTempDirectory();
    ~PrivateTempDirectory();
    PrivateTempDirectory(const PrivateTempDirectory&) = delete;
    PrivateTempDirectory& operator=(const PrivateTempDirectory&) = delete;

    const ScopedTempDir& Folder() const { return folder_; }

private:
    ScopedTempDir folder_;
    ScopedEnv tmpdir_;
};
