// The temporary folder: where it is, the room left on its volume, and
// private folders made in it for one job. Run folders (RunFolder.h) and
// temporary files (TempFile.h) live here too. Paths are UTF-8 bytes, as
// the system takes them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The temporary folder, ending with '/': the first of TMPDIR, TMP and TEMP
// that is set and not empty, else the system's. Read once and cached; later
// changes of the environment are not seen.
std::string GetTempDirectory();

// Free space of the volume holding GetTempDirectory(), in MiB rounded down;
// 0 when it cannot be queried.
uint32_t GetFreeDiskSpaceMB();

// Creates a new folder GetTempDirectory() + prefix + random letters, with
// mode 0700, exclusively: an existing folder or link of that name is never
// reused. Returns its path ending with '/', or "" when no folder could be
// created. Callers must treat "" as a failure.
std::string CreateUniqueTempDirectory(const std::string& prefix);

// Hooks for tests: forgets the cached temporary folder, so the next
// GetTempDirectory() reads the environment again; replaces the random
// letters of CreateUniqueTempDirectory's candidate names (an empty function
// restores the random source).
void ResetTempDirectoryCacheForTesting();
void SetTempNameSourceForTesting(std::function<std::string()> source);
