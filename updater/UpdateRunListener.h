// What an updater run (UpdateRun) tells whoever shows it: how many files are
// in place, the share of the running download, and the end with what to
// say. The update dialog implements it; tests and benchmarks record it.
#pragma once

#include <wx/string.h>

// How a run ended.
enum class UpdateResult {
    kComplete,   // every file is in place and "update.xml" lists them
    kNothingToDo, // every file was installed in the same version already
    kNoEntry,    // the list holds no entry for this client and platform
    kFailed,     // a refused list, a failed file or an unwritten "update.xml"
    kCancelled,  // the user stopped it
};

// Whether the installation is whole after a run that ended so: a script
// reads both as success.
inline bool IsUpdateInPlace(UpdateResult result)
{
    return result == UpdateResult::kComplete || result == UpdateResult::kNothingToDo;
}

class UpdateRunListener {
public:
    virtual ~UpdateRunListener() = default;

    // `done` files of the list's `count` are in place (kept as installed, or
    // installed by this run): before each download, so a run that keeps
    // files starts at their number, not at 0.
    virtual void OnFilesDone(unsigned done, unsigned count) = 0;

    // The share of the running download of the file for `dst`, 0 to 100.
    virtual void OnDownloadProgress(const wxString& dst, int percent) = 0;

    // The run is over: nothing of it is left in the temporary folder, and
    // the list file is gone. `message` is what the user is told ("" for
    // nothing: a complete update or a cancel).
    virtual void OnRunEnded(UpdateResult result, const wxString& message) = 0;
};
