// Copies of files: a download or a cached list put over the file it
// replaces, and a customer's picture copied into a book's picture folder
// under a name nothing else has. Paths are UTF-8 bytes.
#pragma once

#include <string>

// Copies `source` over `target` through SafeFileWriter; an existing target is
// replaced. The target gets the source's permissions. False when the copy
// failed, and then the old target is unchanged.
bool CopyFileOverwrite(const std::string& source, const std::string& target);

// What CopyFileExclusive did.
enum class ExclusiveCopy {
    kCopied,
    kTargetTaken, // something (a link included) has the target's name
    kFailed,
};
// Copies the regular file `source` to the new file `target` (mode 0644 less
// the umask), never replacing anything and never through a link; the copy
// gets the source's access and modification times. On kTargetTaken the
// caller may try another name. The bytes go to a hidden file beside the
// target first (see IsUnfinishedCopyName), which takes the target's name
// only once it is whole: a copy cut short by a full disk is removed again,
// and one cut short by a kill is left only under the hidden name, never
// under the target's. On kFailed, `*error` (when given) is the errno of the
// step that failed on the target's side (ENOSPC for a full disk), or 0 when
// the source could not be read.
ExclusiveCopy CopyFileExclusive(const std::string& source, const std::string& target,
                                int* error = nullptr);
// Whether `name` (a file name without folder) is that of an unfinished copy
// of CopyFileExclusive: a work file name (WorkFileNames.h) ending with
// ".part", bound to the part of the target's name it keeps. Only a copy
// killed on its way leaves one; whoever owns the folder removes them. A
// customer's file of the same shape checks only by a chance of about one in
// 10^14.
bool IsUnfinishedCopyName(const char* name);
