#include "foundation/SafeFileWriter.h"

#include "foundation/HashStream.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/WorkFileNames.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

constexpr size_t kBufferSize = 64 * 1024;

// A previous version kept aside for a swap: the temporary file's name with
// this appended.
constexpr char kKeptSuffix[] = ".vorher";

// The process's umask, read without changing it (umask() would have to set a
// value to read one, which races with other threads creating files).
mode_t CurrentUmask()
{
    FILE* status = std::fopen("/proc/self/status", "re");
    mode_t mask = 022;
    if (!status)
        return mask;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "Umask:", 6) == 0) {
            mask = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8)) & 0777;
            break;
        }
    }
    std::fclose(status);
    return mask;
}

// Steps of a commit that tests make fail; see SetFailingStepsForTesting.
std::atomic<unsigned> failingSteps{0};

bool Allowed(SafeFileWriter::Step step)
{
    return (failingSteps.load(std::memory_order_relaxed) & step) == 0;
}

// The MD5 text of the regular file at `path`, read without following a
// link and without waiting on anything that is not a file; "" when it
// cannot be read whole.
std::string ContentDigest(const std::string& path)
{
    const FileDescriptor file(
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    if (!file.IsOpen() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::string();
    HashStream hash;
    std::vector<char> buffer(kBufferSize);
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer.data(), buffer.size());
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::string();
        }
        hash.Write(buffer.data(), size_t(got));
    }
    return std::string(hash.GetDigest().utf8_str());
}

// The name a previous version kept aside for the swap of `tempName` (a work
// file name) takes: bound to the content of the file that replaces it.
std::string KeptName(const std::string& tempName, const std::string& replacedBy)
{
    return tempName + "." + MakeIdentityLetters(tempName, replacedBy) + kKeptSuffix;
}

// Splits a kept previous version's name of a work file of `name` into the
// work file name and its identity letters; false when `entry` is none.
// Names kept by older versions, without identity letters, give empty ones.
bool SplitKeptName(const std::string& entry, const std::string& name, std::string* workName,
                   std::string* identity)
{
    const size_t suffix = sizeof kKeptSuffix - 1;
    if (entry.size() <= suffix || entry.compare(entry.size() - suffix, suffix, kKeptSuffix) != 0)
        return false;
    const std::string stem = entry.substr(0, entry.size() - suffix);
    const size_t dot = stem.rfind('.');
    if (dot != std::string::npos && IsIdentityLetters(stem.substr(dot + 1)) &&
        IsWorkFileName(stem.substr(0, dot), name, "")) {
        *workName = stem.substr(0, dot);
        *identity = stem.substr(dot + 1);
        return true;
    }
    if (!IsWorkFileName(stem, name, ""))
        return false;
    *workName = stem;
    identity->clear();
    return true;
}

bool NewerThan(const struct stat& a, const struct stat& b)
{
    if (a.st_mtim.tv_sec != b.st_mtim.tv_sec)
        return a.st_mtim.tv_sec > b.st_mtim.tv_sec;
    return a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

} // namespace

class SafeFileWriter::Stream : public wxOutputStream {
public:
    explicit Stream(SafeFileWriter& writer) : writer_(writer) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        if (writer_.Write(buffer, size))
            return size;
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }

private:
    SafeFileWriter& writer_;
};

SafeFileWriter::SafeFileWriter(const wxString& targetPath)
    : target_(targetPath),
      targetBytes_(targetPath.utf8_str().data())
{
    const std::string name = NameOfPath(targetBytes_);
    if (name.empty() || name == "." || name == "..") {
        failed_ = true;
        return;
    }
    std::string folder = FolderOfPath(targetBytes_);
    if (folder.back() != '/')
        folder += '/';
    // Created exclusively with mode 0600 under a work file name of the
    // target (random, and proof for the tidy that it is ours); a clash only
    // costs another name.
    std::string temp;
    for (int attempt = 0; attempt < 16 && !fd_.IsOpen(); ++attempt) {
        temp = folder + MakeWorkFileName(name, "");
        // Locked while it is written: a tidy tells a live writer's file
        // from one a killed process left (LockFileIfUnclaimed).
        fd_ = FileDescriptor(CreateLockedFile(temp, 0600, true));
        if (!fd_.IsOpen() && errno != EEXIST)
            break;
    }
    if (!fd_.IsOpen()) {
        NoteError();
        failed_ = true;
        return;
    }
    tempBytes_ = temp;
    buffer_.reserve(kBufferSize);
    // The permissions of the file to be replaced, for a caller that moves it
    // away before Commit (a book's previous file becomes its backup).
    struct stat old;
    if (::stat(targetBytes_.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        replacedMode_ = int(old.st_mode & 0777);
}

SafeFileWriter::~SafeFileWriter()
{
    Discard();
}

bool SafeFileWriter::IsOk() const
{
    return fd_.IsOpen() && !failed_ && !finished_;
}

bool SafeFileWriter::Write(const void* data, size_t size)
{
    if (!IsOk())
        return false;
    const char* bytes = static_cast<const char*>(data);
    if (buffer_.size() + size > kBufferSize) {
        if (!FlushBuffer())
            return false;
        if (size >= kBufferSize) {
            if (!fd_.WriteAll(bytes, size)) {
                NoteError();
                failed_ = true;
            }
            return !failed_;
        }
    }
    buffer_.insert(buffer_.end(), bytes, bytes + size);
    return true;
}

wxOutputStream& SafeFileWriter::GetStream()
{
    if (!stream_)
        stream_ = std::make_unique<Stream>(*this);
    return *stream_;
}

void SafeFileWriter::SetFileMode(int mode)
{
    mode_ = mode & 07777;
}

bool SafeFileWriter::FlushBuffer()
{
    if (buffer_.empty())
        return true;
    if (!fd_.WriteAll(buffer_.data(), buffer_.size())) {
        NoteError();
        failed_ = true;
        return false;
    }
    buffer_.clear();
    return true;
}

bool SafeFileWriter::FinishFile()
{
    if (!IsOk() || !FlushBuffer())
        return false;

    mode_t mode;
    struct stat old;
    if (mode_ >= 0)
        mode = static_cast<mode_t>(mode_);
    else if (::stat(targetBytes_.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        mode = old.st_mode & 0777;
    else if (replacedMode_ >= 0)
        mode = static_cast<mode_t>(replacedMode_);
    else
        mode = 0666 & ~CurrentUmask();

    bool ok = ::fchmod(fd_.Get(), mode) == 0 && ::fsync(fd_.Get()) == 0;
    if (!ok)
        NoteError();
    // close() is where some file systems (NFS) report a failed write.
    if (!fd_.Close() && ok) {
        NoteError();
        ok = false;
    }
    return ok && Allowed(kSyncStep);
}

void SafeFileWriter::NoteError()
{
    if (error_ == 0)
        error_ = errno;
}

void SafeFileWriter::Fail()
{
    failed_ = true;
    Discard();
}

bool SafeFileWriter::Commit()
{
    if (!FinishFile()) {
        Fail();
        return false;
    }
    errno = 0;
    if (!Allowed(kReplaceStep) || !MoveIntoPlace()) {
        NoteError();
        Fail();
        return false;
    }
    finished_ = true;
    tempBytes_.clear();
    SyncFolderAfterCommit(FolderOfPath(targetBytes_));
    return true;
}

void SafeFileWriter::SyncFolderAfterCommit(const std::string& folder)
{
    int error = 0;
    if (!SyncFolder(folder, &error) && folderSyncError_ < 0)
        folderSyncError_ = error;
}

bool SafeFileWriter::CommitKeepingPrevious(const wxString& backupPath)
{
    if (!FinishFile()) {
        Fail();
        return false;
    }
    // Only renames are left. The previous file (a link is kept as a link)
    // keeps a hidden name beside the target until the new file is in place;
    // the name binds it to the new file's content, so that a tidy takes it
    // for the previous version of that file alone, not of a file of the
    // same name elsewhere that it was copied beside.
    const std::string backup(backupPath.utf8_str().data());
    std::string kept;
    bool linked = false;
    struct stat previous;
    if (::lstat(targetBytes_.c_str(), &previous) == 0 &&
        (S_ISREG(previous.st_mode) || S_ISLNK(previous.st_mode))) {
        errno = 0;
        const std::string digest = ContentDigest(tempBytes_);
        if (digest.empty()) {
            // The new file does not read back: nothing is replaced, and no
            // kept version stands there without its proof.
            if (errno == 0)
                errno = EIO;
            NoteError();
            Fail();
            return false;
        }
        kept = FolderOfPath(tempBytes_) + "/" + KeptName(NameOfPath(tempBytes_), digest);
        linked = Allowed(kLinkStep) && ::link(targetBytes_.c_str(), kept.c_str()) == 0;
        // A file system without second names: the previous file moves aside
        // for the moment of the swap.
        errno = 0;
        if (!linked && (!Allowed(kMoveStep) || ::rename(targetBytes_.c_str(), kept.c_str()) != 0)) {
            NoteError();
            Fail();
            return false;
        }
    }
    errno = 0;
    if (!Allowed(kReplaceStep) || ::rename(tempBytes_.c_str(), targetBytes_.c_str()) != 0) {
        NoteError();
        if (linked)
            ::unlink(kept.c_str());
        else if (!kept.empty())
            ::rename(kept.c_str(), targetBytes_.c_str());
        Fail();
        return false;
    }
    finished_ = true;
    tempBytes_.clear();
    if (!kept.empty()) {
        // The kept name goes either way: a rename that fails leaves it, and
        // so does one onto another name of the same file.
        errno = 0;
        if (!Allowed(kBackupStep) || ::rename(kept.c_str(), backup.c_str()) != 0) {
            keptPrevious_ = false;
            backupError_ = errno;
        }
        ::unlink(kept.c_str());
    }
    SyncFolderAfterCommit(FolderOfPath(targetBytes_));
    if (!kept.empty() && FolderOfPath(backup) != FolderOfPath(targetBytes_))
        SyncFolderAfterCommit(FolderOfPath(backup));
    return true;
}

bool SafeFileWriter::CommitNew()
{
    noReplace_ = true;
    return Commit();
}

bool SafeFileWriter::MoveIntoPlace() const
{
    if (!noReplace_)
        return ::rename(tempBytes_.c_str(), targetBytes_.c_str()) == 0;
    if (::renameat2(AT_FDCWD, tempBytes_.c_str(), AT_FDCWD, targetBytes_.c_str(),
                    RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // The file system cannot refuse to replace while it renames: look first.
    // Only a file made under this very name in between would be lost.
    struct stat existing;
    return ::lstat(targetBytes_.c_str(), &existing) != 0 && errno == ENOENT &&
           ::rename(tempBytes_.c_str(), targetBytes_.c_str()) == 0;
}

void SafeFileWriter::Discard()
{
    fd_.Close();
    if (!tempBytes_.empty()) {
        ::unlink(tempBytes_.c_str());
        tempBytes_.clear();
    }
    buffer_.clear();
    finished_ = true;
}

bool SafeFileWriter::WriteFile(const wxString& targetPath, const void* data, size_t size)
{
    SafeFileWriter writer(targetPath);
    return writer.Write(data, size) && writer.Commit();
}

void SafeFileWriter::SetFailingStepsForTesting(unsigned steps)
{
    failingSteps.store(steps, std::memory_order_relaxed);
}

void SafeFileWriter::TidyInterrupted(const wxString& targetPath, const wxString& backupPath)
{
    const std::string target(targetPath.utf8_str().data());
    const std::string name = NameOfPath(target);
    if (name.empty() || name == "." || name == "..")
        return;
    std::string folder = FolderOfPath(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    if (folder.back() != '/')
        folder += '/';
    struct Kept {
        std::string path;
        std::string workName;
        std::string identity;
        struct stat info;
    };
    std::vector<Kept> kept;
    // Only names that prove themselves work files of this very target are
    // touched: a customer's hidden files of the same shape, and the work
    // files of another target whose long name begins alike, stay.
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        const bool temporary = IsWorkFileName(entryName, name, "");
        std::string workName;
        std::string identity;
        if (!temporary && !SplitKeptName(entryName, name, &workName, &identity))
            continue;
        const std::string path = folder + entryName;
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)))
            continue;
        // A temporary file was never committed: whatever it holds was not
        // saved.
        if (temporary)
            ::unlink(path.c_str());
        else
            kept.push_back({path, workName, identity, info});
    }
    ::closedir(dir);
    if (kept.empty())
        return;

    // Newest first: with several interrupted commits, the newest previous
    // version is the one to keep.
    std::sort(kept.begin(), kept.end(),
              [](const Kept& a, const Kept& b) { return NewerThan(a.info, b.info); });
    const std::string backup(backupPath.utf8_str().data());
    struct stat current {};
    bool hasTarget = ::lstat(target.c_str(), &current) == 0;
    bool backupTaken = false;
    // The target's content, read once when a kept version must prove that
    // the target replaced it.
    bool digestRead = false;
    std::string targetDigest;
    for (const Kept& file : kept) {
        if (hasTarget && file.info.st_dev == current.st_dev &&
            file.info.st_ino == current.st_ino) {
            // A second name of the target itself: the swap never happened.
            ::unlink(file.path.c_str());
            continue;
        }
        if (!hasTarget) {
            // Moved aside for a swap that never happened: it is the target.
            if (::rename(file.path.c_str(), target.c_str()) == 0) {
                hasTarget = true;
                current = file.info;
            }
            continue;
        }
        // The target was replaced, and this is what it replaced only when
        // its name says so for the target's very content: a version kept
        // beside another copy of the book (a folder copied over this one),
        // or one kept without that proof, is not this book's and stays.
        if (!digestRead) {
            targetDigest = ContentDigest(target);
            digestRead = true;
        }
        if (file.identity.empty() || targetDigest.empty() ||
            MakeIdentityLetters(file.workName, targetDigest) != file.identity)
            continue;
        struct stat older;
        if (!backupTaken && !backup.empty() &&
            (::lstat(backup.c_str(), &older) != 0 || !NewerThan(older, file.info))) {
            ::rename(file.path.c_str(), backup.c_str());
            backupTaken = true;
        }
        ::unlink(file.path.c_str());
    }
    SyncFolder(FolderOfPath(target));
    if (backupTaken && FolderOfPath(backup) != FolderOfPath(target))
        SyncFolder(FolderOfPath(backup));
}
