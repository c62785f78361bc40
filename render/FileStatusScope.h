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
// Across scopes, what a scope learnt about a folder on a local file system
// is kept while the folder is watched (foundation/platform/FileWatch) and
// reports no change: whether a file exists, its modification time, the
// folder's listing. A scope takes in the changes reported so far when it
// opens, so each scope sees every change made before it began through the
// folder's own path: a file written, touched, replaced, removed or added.
// Kept only where the watch sees every change: regular files with one link
// (a file with more links can be changed through another folder, and a
// link through its target), absent files (creating one reports), folders
// on local file systems whose identity (device and inode) is checked once
// per scope, so a renamed ancestor or a swapped link is noticed. A folder
// that cannot be watched is looked at each time.
// Two changes still go unseen until something else changes the file:
// writes through a memory mapping, and writes through a hard link that
// another folder made to a file after it was looked at here. Programs that
// make or edit pictures write them through the file (or replace the file),
// and a second link to a photo made later and then written through is far
// from what users do, so both are accepted for the speed of saving.
//
// Use: put one on the stack around the work. Scopes nest (the outermost
// counts). Other threads and proxies asked outside any scope look at the
// file each time, as always. Thread-safe: the saver thread and the GUI
// thread each open their own scopes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
    // what the open scope knows of its folder; false when no answer is at
    // hand (no scope, too few questions about the folder yet, a link or an
    // entry of unknown kind): the caller then looks at the file (LookAt).
    // `*stamp` (when given) is set to a nonzero stamp when the answer will
    // stand for as long as IsUnchanged(pathUtf8, stamp) holds, else to 0.
    static bool AnswerExists(const std::string& pathUtf8, bool* exists,
                             uint64_t* stamp = nullptr);

    // Whether the file at `pathUtf8` exists and is no folder, as stat(2)
    // tells (links followed), with its modification time in whole seconds
    // (0 when it does not exist). Inside a scope relative to a descriptor of
    // its folder opened once for the scope, or answered from memory.
    // `*stamp` as for AnswerExists, for both answers.
    static bool LookAt(const std::string& pathUtf8, int64_t* seconds, uint64_t* stamp = nullptr);

    // Whether an answer about `pathUtf8` stamped `stamp` by an earlier call
    // (in this scope or an earlier one) still stands, as far as the open
    // scope knows: neither the file's name nor the folder itself has changed
    // since (the folder remembers the last 64 changed names; older stamps
    // then stand only while nothing at all changed). Spares a caller who
    // keeps its answers the look-up in the shared memory. False outside a
    // scope and for stamp 0.
    static bool IsUnchanged(const std::string& pathUtf8, uint64_t stamp);

    // Calls `visit` with each entry of the folder `folderUtf8` (name and
    // dirent d_type; "." and ".." included), fresh as of this call: changes
    // reported so far are taken in first. Inside a scope the listing may
    // come from memory. False when the folder cannot be read. `visit` runs
    // while the scopes' memory is locked: it must not ask a scope.
    static bool ListFolder(const std::string& folderUtf8,
                           const std::function<void(const char* name, unsigned char type)>& visit);

    // How often this thread has looked at the file system for an answer (a
    // file looked at, a folder listed); what came from memory is not
    // counted.
    static uint64_t LooksOnThisThread();

private:
    struct Folders;
    struct Folder;
    // The folder part of `pathUtf8` (which holds a '/' at `slash`), its
    // descriptor opened and its memory found on first use in the scope.
    Folder& FindFolder(const std::string& pathUtf8, size_t slash);

    std::unique_ptr<Folders> folders_;
};
