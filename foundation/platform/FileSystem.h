// The plain file-system steps of the program's other folders: looking at a
// path, opening a file to read, listing a folder, removing a file, making a
// folder or a new file, and writing files and names out to the disk.
// Saving, copying, deleting trees and the program's own folders have their
// own homes (SafeFileWriter, FileCopy.h, DirectoryTree.h, TempFolder.h,
// InstallFolder.h, RunFolder, FolderLock); what a book's save, an order's
// export or a chooser does between those comes here.
//
// Paths and names are UTF-8 bytes, as the system takes them: a name read
// from a listing need not be valid UTF-8, and goes back to the system as it
// was read. Nothing here logs or shows anything; any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What a path names.
enum class FileKind {
    kNone, // nothing there, or it could not be looked at
    kRegular,
    kFolder,
    kLink, // only where links are not followed
    kOther, // a FIFO, a socket or a device
};

struct FileInfo {
    FileKind kind = FileKind::kNone;
    uint64_t size = 0; // the size the system gives (for a regular file its bytes)
    int error = 0;     // why the look failed (ENOENT: nothing there); 0 when it did not
};

// The folder that holds `pathUtf8`, without a closing '/': "." for a bare
// name, "/" for an entry of the root.
std::string FolderOfPath(const std::string& pathUtf8);

// The last part of `pathUtf8`, after its last '/' ("" for a path that ends
// with one).
std::string NameOfPath(const std::string& pathUtf8);

// What `pathUtf8` leads to, links followed: a link that leads nowhere is
// kNone.
FileInfo GetFileInfo(const std::string& pathUtf8);
// What `pathUtf8` itself is: a link is kLink, never followed.
FileInfo GetEntryInfo(const std::string& pathUtf8);

// "Is there a file?": whether `pathUtf8` leads to a regular file (links
// followed; a FIFO or a device is none).
bool IsRegularFile(const std::string& pathUtf8);
// Whether `pathUtf8` leads to a folder (links followed).
bool IsFolder(const std::string& pathUtf8);

// A descriptor open for reading on `pathUtf8` when it names a regular file
// (links followed), else -1; the caller closes it. A path from a book or a
// list may name a FIFO, whose plain open waits for a writer for good, or a
// device that never ends: the open does not wait, and anything but a
// regular file is refused before a byte is read. With `size`, the file's
// size as the same look at it found it.
int OpenRegularFileForReading(const char* pathUtf8, uint64_t* size = nullptr);

// A descriptor open for reading on `pathUtf8` (links followed), closed on
// exec; -1 when it cannot be opened. For the program's own files: unlike
// OpenRegularFileForReading it opens whatever is there, and waits for a
// FIFO's writer.
int OpenFileForReading(const std::string& pathUtf8);

// Claims that a run is alive, for files whose name must prove whose they
// are: creates `pathUtf8` anew (never through a link, never over what is
// there) with `mode`, open for writing when `writable`, and holds an
// advisory lock on it alone, which goes with the descriptor and with the
// process when it is killed. -1 with errno set when it cannot be made
// (EEXIST: the name is taken).
int CreateLockedFile(const std::string& pathUtf8, int mode, bool writable);

// The regular file `pathUtf8` locked alone, when no live run holds it: a
// descriptor the caller closes once done with the file (the lock goes with
// it), or -1 when a run holds it or it cannot be opened. Never waits, and
// never follows a link.
int LockFileIfUnclaimed(const std::string& pathUtf8);

// What the open descriptor `fd` is, as GetFileInfo tells of a path.
FileInfo GetOpenFileInfo(int fd);

struct FolderEntry {
    std::string name; // without the folder
    // The entry itself (a link is kLink); kNone when it went before it
    // could be looked at.
    FileKind kind = FileKind::kNone;
};

// The entries of the folder, "." and ".." left out, in the order the
// system lists them. Kinds come from the listing where the file system
// gives them there, else from a look at each entry. False, with no
// entries, when the folder cannot be opened.
bool ListFolder(const std::string& folderUtf8, std::vector<FolderEntry>* entries);

// Hands every folder of the tree at `folderUtf8` to `visit` once, the
// folder itself first, with its path (ending with '/') and its entries as
// ListFolder gives them; `visit` may remove entries of the folder it is
// given. Links are never followed (the top folder's own path excepted), and
// below the top folder a folder where another file system or a bind mount
// begins is never entered. A folder that cannot be opened is passed by.
using FolderVisit =
    std::function<void(const std::string& folderUtf8, const std::vector<FolderEntry>& entries)>;
void WalkFolderTree(const std::string& folderUtf8, const FolderVisit& visit);

// Whether the folder can be opened for listing; nothing is read.
bool CanListFolder(const std::string& folderUtf8);
// Whether this process may enter the folder (search permission).
bool CanEnterFolder(const std::string& folderUtf8);
// Whether this process may enter the folder and make files in it.
bool CanWriteInFolder(const std::string& folderUtf8);
// Whether the folder's file system has room for one more small file: a free
// block and a free file slot for this process. True when it cannot say.
bool HasRoomForAFile(const std::string& folderUtf8);

// Removes the file at `pathUtf8`; a link goes as a link, never what it
// leads to, and a folder stays. False when nothing was removed.
bool RemoveFile(const std::string& pathUtf8);

// Gives the file at `fromUtf8` the name `toUtf8` on the same file system;
// a file (or link) of that name is replaced, a folder is not. False when
// nothing was renamed.
bool RenameFile(const std::string& fromUtf8, const std::string& toUtf8);

// Files have no hidden attribute here (hidden means a leading '.'); kept so
// that callers need no platform test. Does nothing.
void SetFileHidden(const std::string& pathUtf8, bool hidden);

// Makes one folder (its parent must exist) with `mode` less the umask.
// False when it could not be made, with the errno in `*error` (EEXIST when
// something has the name already).
bool MakeFolder(const std::string& folderUtf8, int mode, int* error = nullptr);

// Makes the folder and every missing folder above it, each with `mode` less
// the umask; the parts that are folders already stay as they are. False at
// the first part that cannot be made, with the errno of the refusal in
// `*error` and the folder that refused the new one in `*refusedIn`.
bool MakeFolders(const std::string& folderUtf8, int mode, int* error = nullptr,
                 std::string* refusedIn = nullptr);

// Makes a new file `pathPrefixUtf8` + six random letters or digits,
// exclusively and with mode 0600, open for writing and closed on exec. Its
// descriptor, which the caller closes, with the path in `*pathUtf8`; -1
// when none could be made.
int CreateUniqueFile(const std::string& pathPrefixUtf8, std::string* pathUtf8);

// Writes the data of the files out to the disk. All are handed to the disk
// first and waited for after, so that the disk writes them in one go and
// the file system commits their metadata once, not once per file. Links
// are not followed. False at the first file that cannot be opened or
// written out, with its errno in `*error`.
bool SyncFiles(const std::vector<std::string>& pathsUtf8, int* error);
// Makes the names in the folder (new, renamed or removed files) durable.
// True when they are on the disk, or when the file system cannot write a
// folder out at all (it answers that it does not do that: the names are in
// place either way). False, with the errno in `*error`, when the folder
// could not be opened or its names not written out (EIO: the disk refused
// them).
bool SyncFolder(const std::string& folderUtf8, int* error = nullptr);
