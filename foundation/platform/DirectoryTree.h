// Deleting a folder with everything in it: a book's picture folder, a run's
// folder in the temporary folder, a scratch folder of a tool. Only the
// tree's own files go, whatever links or mounts it holds. Paths are UTF-8
// bytes.
#pragma once

#include <string>

// False when `folder` is no folder; otherwise DeleteDirectoryTree(folder).
bool DeleteDirectory(const std::string& folder);
// Deletes the folder and everything in it. Entries go in listing order; one
// that cannot be deleted does not stop the walk, which deletes everything
// else and then answers false. Nothing outside the tree is touched:
// symbolic links are removed as links and never followed, and the walk
// stays on the folder's own file system: a folder where another file system
// or a bind mount begins (the folder itself included) is never entered, so
// it stays whole, and so do the folders on the way down to it (with nothing
// else in them); the walk then answers false.
bool DeleteDirectoryTree(const std::string& folder);
