// What a folder holds, as one text to compare before and after an
// operation that must leave it as it was (a failed save, a refused run).
#pragma once

#include <string>

// Every entry below `folder` (hidden ones included), one per line, sorted:
// its path relative to `folder`, for a file with its size and a digest of
// its bytes.
std::string FolderSnapshot(const std::string& folder);
