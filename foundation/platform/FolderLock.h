// An advisory lock on a folder (flock on the folder itself), held by the
// saves of the books in it and by the updater's runs in an installation, so
// that writers in several processes never tidy or clean up under one
// another: a save holds the lock shared while it writes, and removes
// leftovers (what an interrupted save left, pictures no longer used) only
// while it holds the lock alone.
//
// Use: make one on the stack; TryExclusive() before the tidying, Share()
// while writing, TryExclusive() again before the clean-up. The lock goes
// with the object, and with the process when it is killed. Where the folder
// or its file system cannot be locked (NFS without lock support), a save
// behaves as if it were the only one.
#pragma once

#include "foundation/platform/FileDescriptor.h"

#include <wx/string.h>

#include <chrono>

class FolderLock {
public:
    explicit FolderLock(const wxString& folder,
                        std::chrono::milliseconds shareWait = kShareWait);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Holds the lock alone, without waiting: false when another holder has
    // it (shared or alone), and after a Share() that gave up waiting (the
    // holder is still there); true also when nothing can be locked. A
    // shared hold that cannot become exclusive is given up (the system
    // drops it before it tries), so call this last while writing.
    bool TryExclusive();
    // Holds the lock shared, waiting while another holds it alone (which
    // a save does only for a short tidy or clean-up). After `shareWait` of
    // waiting it goes on writing without the lock: whatever holds the
    // folder that long is no save. Nothing is tidied then.
    void Share();

    static constexpr std::chrono::seconds kShareWait{10};

private:
    FileDescriptor folder_;
    std::chrono::milliseconds shareWait_;
    bool gaveUp_ = false;
};
