// A stretch of work on one thread, such as saving a book, in which each
// picture file is looked at once: the first look of a file proxy inside the
// scope (whether the file exists, its modification time) answers every
// later question of that proxy on this thread until the scope ends. Saving
// refreshes the pictures' times and then asks whether each exists; with a
// scope around both that is one file-system call per picture, not two.
//
// Use: put one on the stack around the work. Scopes nest (the outermost
// counts). Other threads and proxies asked outside any scope look at the
// file each time, as always.
#pragma once

#include <cstdint>

class FileStatusScope {
public:
    FileStatusScope();
    ~FileStatusScope();
    FileStatusScope(const FileStatusScope&) = delete;
    FileStatusScope& operator=(const FileStatusScope&) = delete;

    // The number of the scope open on this thread (unique in the process);
    // 0 when none is open.
    static uint64_t Current();
};
