// Keeps a second run of a program off what one run must have alone (the
// designer's profile): an exclusive lock (flock) on a lock file, held while
// the object lives. The kernel drops the lock when the process ends,
// however it ends, so neither a crash nor a kill nor a power cut leaves it
// held, whatever the file holds and whichever process later gets the dead
// one's id. The file's content, permissions and age mean nothing: an empty
// or damaged file, or one of another mode, locks as well as a new one.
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
        kUnavailable,   // the lock file can be neither made nor opened (a
                        // read-only or full folder, no permission) or the
                        // file system locks nothing: see GetErrorNumber
    };

    // Takes the lock on the file at `path`, made (mode 0600) when missing,
    // without waiting.
    explicit InstanceLock(const wxString& path);
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State GetState() const { return state_; }
    // Why the state is kUnavailable: an errno (EROFS, ENOSPC, EACCES, ...).
    int GetErrorNumber() const { return error_; }

private:
    FileDescriptor file_;
    State state_ = State::kUnavailable;
    int error_ = 0;
};
