// A folder of one run of the program in the temporary folder, for files that
// must not outlive the run (private fonts, an order's export files): it is
// made 0700 under an unpredictable name "<prefix>XXXXXX" and removed with
// everything in it when the object goes. Its file "owner" holds the process
// id and stays locked while the object lives, so a run ended by a signal or
// a crash leaves a folder that a later run recognises and removes
// (RemoveLeftovers).
//
// Use: Create; put files into GetPath(); let the object go. Call
// RemoveLeftovers with the same prefix at a later start. Any thread; one
// object is used by one thread at a time.
#pragma once

#include "foundation/platform/FileDescriptor.h"

#include <wx/string.h>

#include <memory>

class RunFolder {
public:
    // A new folder of this run; null when none could be made or claimed
    // (nothing is left behind then).
    static std::unique_ptr<RunFolder> Create(const wxString& prefix);
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // The folder, ending with '/'.
    const wxString& GetPath() const { return path_; }

    // Removes the folders named "<prefix>..." of this user in the temporary
    // folder whose run is gone: those whose owner file has content and is
    // no longer locked. A folder whose owner file is locked (its run lives)
    // or still empty (being made), a link, and anything of another user or
    // name stay.
    static void RemoveLeftovers(const wxString& prefix);

private:
    RunFolder(const wxString& path, FileDescriptor owner);

    wxString path_;
    FileDescriptor owner_;
};
