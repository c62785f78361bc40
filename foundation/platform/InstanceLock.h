// Keeps a second run of a program off what one run must have alone (the
// designer's profile): an exclusive lock (flock) on a lock file, held while
// the object lives. The kernel drops the lock when the process ends,
// however it ends, so neither a crash nor a kill nor a power cut leaves it
// held, whatever the file holds and whichever process later gets the dead
// one's id. The file's content, permissions and age mean nothing: an empty
// or damaged file, or one of another mode, locks as well as a new one.
//
// Where no lock file can be made or held (a read-only or full folder, no
// permission, a file system that locks no files) and where something else
// has its name (a folder, a link, a FIFO, a device, a socket: never opened,
// so nothing can make the start wait), the lock is taken on the folder
// itself instead, so the rule holds there too. A run holding the lock file
// makes sure no run holds the folder's lock, so the two never let two runs
// in at once.
//
// Use: make one when the run starts and keep it for the run's length; ask
// GetState() once. GUI thread or any; the object is not shared.
#pragma once

#include "foundation/platform/FileDescriptor.h"

#include <wx/string.h>

class InstanceLock {
public:
    enum class State {
        kHeld,          // this run has it
        kHeldElsewhere, // another run holds it
        kUnavailable,   // neither the lock file nor its folder can be
                        // locked (no such folder, a file system that locks
                        // nothing): see GetErrorNumber
    };

    // Takes the lock on the file at `path`, made (mode 0600) when missing,
    // or on its folder, without waiting.
    explicit InstanceLock(const wxString& path);
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State GetState() const { return state_; }
    // Why the state is kUnavailable: an errno (ENOENT, EROFS, ...).
    int GetErrorNumber() const { return error_; }
    // Whether something other than a plain file has the lock file's name,
    // so that the lock, if held, is the folder's.
    bool IsLockFileRefused() const { return refused_; }

private:
    FileDescriptor file_;
    FileDescriptor folder_;
    State state_ = State::kUnavailable;
    int error_ = 0;
    bool refused_ = false;
};
