// How each file of a downloaded update entry stands against an installation:
// the one judgement the designer's update check and the updater share, so
// that a list the updater would refuse is never handed to it, and what the
// designer finds installed the updater finds installed too.
//
// Use: CheckUpdateFiles once per entry; a list with any refused file is
// refused whole, before anything is fetched. Every file is looked at on disk
// once or twice, and "update.xml" is indexed once, so the check grows with
// the length of the lists and no faster.
#pragma once

#include "resources/UpdateData.h"

#include <wx/string.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

enum class UpdateFileState {
    kCurrent,       // listed alike in "update.xml" and on disk with its size
    kMissing,       // not on disk
    kChanged,       // "update.xml" lists no file of this size, place and MD5, or
                    // the file on disk has another size
    kRefusedTarget, // no file can take its place (outside the installation, a
                    // folder, a path too long for the disk, named twice with
                    // other contents, a file the installation's own
                    // bookkeeping writes), or the list does not name it
                    // whole: the list is refused
    kRefusedSource, // its address may not be fetched: the list is refused
};

struct UpdateFileCheck {
    wxString dst;
    wxString target; // where it goes; "" when refused
    UpdateFileState state;
};

// Whether a file's source address may be fetched (the caller's rule for
// addresses read from a downloaded list).
using UpdateSourceTest = std::function<bool(const wxString& src)>;

// Each file of `entry`, in order; `installed` is the installation's entry
// (null without one). A file whose place is refused is judged by that
// alone; refused files are never looked for on disk.
std::vector<UpdateFileCheck> CheckUpdateFiles(const UpdateData& entry, const UpdateData* installed,
                                              const wxString& installDir,
                                              const UpdateSourceTest& allowedSource);

// Whether the checks refuse the list: a refused place comes first.
bool HasRefusedTarget(const std::vector<UpdateFileCheck>& checks);
bool HasRefusedSource(const std::vector<UpdateFileCheck>& checks);

// The names of `targets` (paths; empty ones are skipped) too long to prove
// their copies alone (WorkFileNames.h), by their folder: its path up to and
// with the last '/', UTF-8.
using NamesByFolder = std::unordered_map<std::string, std::vector<std::string>>;
NamesByFolder LongNamesByFolder(const std::vector<wxString>& targets);

// Whether `name` (one part of a path, UTF-8) in `folder` (as the index keys
// it) is the hidden copy of a save that was cut short: a temporary work file
// name that proves itself, or one made for a long name of that folder in
// `longNames`. The updater's next run removes such a name wherever it finds
// it in the installation, so no list may install a file under one.
bool IsInterruptedCopyName(const std::string& folder, const std::string& name,
                           const NamesByFolder& longNames);
