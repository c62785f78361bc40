// Saves one file so that a crash or a failure mid-save never leaves a half
// file: everything goes to a fresh temporary file beside the target, and only
// Commit() puts it in the target's place. Every file the program saves (book
// files, preferences, caches, package lists, "update.xml", installed files,
// extracted entries) goes through this class.
//
// Use: construct with the target path; write with Write() or through
// GetStream() (for XML writers, zip streams and the like); then Commit().
// Destroying the writer without a successful Commit() removes the temporary
// file and leaves the old target byte-identical.
//
// The temporary file is created exclusively with mode 0600 in the target's
// folder, so the final rename never crosses file systems, under a hidden
// work file name of the target (WorkFileNames.h: unpredictable, and proof
// that the program made it for this target). Commit() flushes, gives the file
// its final permissions, fsyncs it, renames it over the target and fsyncs the
// folder. A target that is a symbolic link is replaced by the new file; the
// link's destination is left alone.
//
// CommitKeepingPrevious() does the same and keeps the file it replaces as a
// backup, replacing an older backup only once the new file is in place: the
// new file is written out and closed first; the previous file then gets a
// second, hidden name beside it (or, on a file system without such names, is
// moved there), a name bound to the new file's content; the new file is
// renamed over the target; and only then does the previous file take the
// backup's name. A failure before the new file is
// in place leaves the target and the older backup as they were. A process
// killed between these steps leaves the hidden names behind, the previous
// file perhaps only under its second name; TidyInterrupted puts that right.
//
// Failures are sticky: after the first failed step every Write() and Commit()
// answers false. Nothing here throws or logs.
#pragma once

#include "foundation/platform/FileDescriptor.h"

#include <wx/stream.h>
#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class SafeFileWriter {
public:
    explicit SafeFileWriter(const wxString& targetPath);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // True while the temporary file exists and nothing has failed.
    bool IsOk() const;

    bool Write(const void* data, size_t size);
    bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }

    // An output stream over this writer; valid as long as the writer lives.
    // A failed write sets the stream's error state.
    wxOutputStream& GetStream();

    // Permission bits (e.g. 0755 for an installed program) for the saved file.
    // Without this call the file gets the permissions of the file it
    // replaces (or of the one at the target when the writer was made, if that
    // was moved away since), or 0666 less the process's umask when there was
    // none.
    void SetFileMode(int mode);

    // Puts the written bytes in the target's place; see the header comment.
    // False when any step failed, and then the old target is unchanged and the
    // temporary file is gone. Call it once.
    bool Commit();

    // Commit() that keeps the replaced file (when there is one) as
    // `backupPath`, which must be on the target's file system; see the
    // header comment. When the previous file cannot take the backup's name
    // after the new file is in place, it is dropped, the older backup stays
    // and the commit still succeeds.
    bool CommitKeepingPrevious(const wxString& backupPath);
    // After a CommitKeepingPrevious that succeeded: false when a previous
    // file was replaced but could not take the backup's name, so that the
    // backup is older than the file replaced; GetBackupErrorNumber then
    // tells why (EROFS, EACCES, ...; 0 when unknown).
    bool KeptPrevious() const { return keptPrevious_; }
    int GetBackupErrorNumber() const { return backupError_; }
    // After a commit that succeeded: false when the folder's names (the new
    // file's, the backup's) could not be written out to the disk, so that a
    // power cut could still take the new file back; GetFolderSyncErrorNumber
    // then tells why (EIO, ...; 0 when unknown). The file is in place either
    // way.
    bool FolderSynced() const { return folderSyncError_ < 0; }
    int GetFolderSyncErrorNumber() const { return folderSyncError_ < 0 ? 0 : folderSyncError_; }

    // As Commit, but only when no file of the target's name exists: an
    // existing one is never replaced (false, the temporary file is gone).
    // For copies that must not overwrite (an order into a folder). On a file
    // system that cannot rename without replacing (NFS, some FUSE drivers),
    // the name is checked just before a plain rename.
    bool CommitNew();

    // Drops the temporary file now instead of at destruction.
    void Discard();

    // Why the first failed step failed: its errno (ENOSPC for a full disk,
    // EROFS for a read-only file system, ...), or 0 when nothing failed or
    // a test made the step fail.
    int GetErrorNumber() const { return error_; }

    // Tidies what interrupted commits of `targetPath` left beside it: the
    // temporary files (work file names of the target) go; a previous file
    // kept aside for a swap (the same with letters bound to the content of
    // the file that replaced it, and ".vorher") goes back to the target's
    // name when the target is missing. When the target is there, a kept
    // file whose letters prove the target's very content replaced it becomes
    // `backupPath` when it is newer than the backup there (the newest whole
    // previous version is the backup) and goes otherwise; any other (kept
    // beside another copy of the file and copied here, or kept by an older
    // version of the program) is left alone. Only names that prove
    // themselves this target's work files are touched, however long the
    // target's name: a customer's own hidden files beside it stay, whatever
    // they are called. Call it only while no other writer of this target
    // runs (see FolderLock).
    static void TidyInterrupted(const wxString& targetPath, const wxString& backupPath);

    const wxString& GetTargetPath() const { return target_; }

    // Saves `size` bytes as the whole new content of `targetPath`.
    static bool WriteFile(const wxString& targetPath, const void* data, size_t size);

    // The file-system steps of a commit, for tests that make some of them
    // fail as if the file system had refused them.
    enum Step : unsigned {
        kSyncStep = 1,    // writing out and closing the new file
        kLinkStep = 2,    // the previous file's second name
        kMoveStep = 4,    // moving the previous file aside instead
        kReplaceStep = 8, // the new file onto the target
        kBackupStep = 16, // the previous file onto the backup
    };
    // Every later commit fails at the steps in `steps` (a mix of Step); 0
    // ends that.
    static void SetFailingStepsForTesting(unsigned steps);

private:
    class Stream;

    bool FlushBuffer();
    bool MoveIntoPlace() const;
    // Gives the new file its permissions, writes it out and closes it.
    bool FinishFile();
    void Fail();
    // Keeps errno as the reason, unless an earlier step gave one.
    void NoteError();
    // Writes the names of `folder` out after the commit, noting a failure.
    void SyncFolderAfterCommit(const std::string& folder);

    wxString target_;
    std::string targetBytes_; // target path as UTF-8
    std::string tempBytes_;   // temporary file path as UTF-8
    FileDescriptor fd_;
    int mode_ = -1;
    int replacedMode_ = -1; // the target's permissions when the writer was made
    int error_ = 0;         // errno of the first failed step
    int backupError_ = 0;   // errno of the previous file's rename to the backup
    int folderSyncError_ = -1; // errno of the first folder that was not written out; -1: none
    bool keptPrevious_ = true;
    bool failed_ = false;
    bool finished_ = false;
    bool noReplace_ = false; // CommitNew: never over an existing file
    std::vector<char> buffer_;
    std::unique_ptr<Stream> stream_;
};
