// A stretch of work on one thread, such as saving a book, in which each
// picture file is looked at once: the first look of a file proxy inside the
// scope (whether the file exists, its modification time) answers every
// later question of that proxy on this thread until the scope ends. Saving
// refreshes the pictures' times and then asks whether each exists; with a
// scope around both that is one file-system call per picture, not two.
//
// Inside a scope each folder is opened once and its files are looked at
// from there, which spares the system walking the whole path per file.
// Where many pictures of one folder are only asked whether they exist, the
// scope lists that folder once and answers from the listing: one call for
// the folder instead of one per picture. It does so only when the folder is
// not much larger than the questions asked about it, so a book that uses a
// few photos of a huge folder never lists it.
//
// Use: put one on the stack around the work. Scopes nest (the outermost
// counts). Other threads and proxies asked outside any scope look at the
// file each time, as always.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct stat;

class FileStatusScope {
public:
    FileStatusScope();
    ~FileStatusScope();
    FileStatusScope(const FileStatusScope&) = delete;
    FileStatusScope& operator=(const FileStatusScope&) = delete;

    // The number of the scope open on this thread (unique in the process);
    // 0 when none is open.
    static uint64_t Current();

    // Whether the entry at `pathUtf8` exists and is no folder, answered from
    // a listing of its folder made in the open scope; false when no answer
    // is at hand (no scope, too few questions about the folder yet, a link
    // or an entry of unknown kind): the caller then looks at the file.
    static bool AnswerExists(const std::string& pathUtf8, bool* exists);

    // stat(2) of `pathUtf8`; inside a scope relative to a descriptor of its
    // folder opened once for the scope.
    static int Stat(const std::string& pathUtf8, struct stat* info);

private:
    struct Folders;
    struct Folder;
    // The folder part of `pathUtf8` (which holds a '/' at `slash`).
    Folder& FindFolder(const std::string& pathUtf8, size_t slash);

    std::unique_ptr<Folders> folders_;
};
