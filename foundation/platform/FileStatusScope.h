// A stretch of work on one thread, such as saving a book, in which each
// picture file is looked at once: the first look of a file proxy inside the
// scope (whether the file exists, its modification time) answers every
// later question of that proxy on this thread until the scope ends. Saving
// refreshes the pictures' times and then asks whether each exists; with a
// scope around both that is one file-system call per picture, not two.
//
// Inside a scope each folder is opened once and its files are looked at
// relative to it, which spares the system walking the whole path per file.
// Nothing outlives the scope: the next one looks again, so a picture
// changed, replaced or removed between two saves is seen by the second.
//
// Use: put one on the stack around the work. Scopes nest (the outermost
// counts). Other threads, and questions asked outside any scope, look at
// the file each time.
#pragma once

#include "foundation/platform/FileDescriptor.h"

#include <cstdint>
#include <string>
#include <unordered_map>

class FileStatusScope {
public:
    FileStatusScope();
    ~FileStatusScope();
    FileStatusScope(const FileStatusScope&) = delete;
    FileStatusScope& operator=(const FileStatusScope&) = delete;

    // The number of the scope open on this thread (unique in the process);
    // 0 when none is open. A caller keeps its answers for this number.
    static uint64_t Current();

    // Whether the file at `pathUtf8` exists and is no folder, as stat(2)
    // tells (links followed), with its modification time in whole seconds
    // (0 when it does not exist). Inside a scope the file is looked at
    // relative to its folder, opened once for the scope.
    static bool LookAt(const std::string& pathUtf8, int64_t* seconds);

private:
    // A descriptor of the folder `folderUtf8`, opened on first use; -1 when
    // it cannot be opened.
    int FolderDescriptor(const std::string& folderUtf8);

    std::unordered_map<std::string, FileDescriptor> folders_;
};
