// Copying files on Linux: over a target through a safe save, or to a new
// name that the copy takes only once it is whole.

#include "foundation/platform/FileCopy.h"

#include "foundation/SafeFileWriter.h"
#include "foundation/platform/FileDescriptor.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/WorkFileNames.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Opens `path` for reading when it is a regular file (links followed),
// with its status in `*st`; else the descriptor is not open.
FileDescriptor OpenRegularFile(const std::string& path, struct stat* st)
{
    FileDescriptor fd(OpenRegularFileForReading(path.c_str()));
    if (fd.IsOpen() && ::fstat(fd.Get(), st) != 0)
        fd.Close();
    return fd;
}

// Reads the open file `from` to its end, handing each piece to `put`;
// false when reading fails or `put` does.
bool CopyBytes(int from, const std::function<bool(const char*, size_t)>& put)
{
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (!put(buffer.data(), static_cast<size_t>(got)))
            return false;
    }
}

// What an unfinished copy's work file name ends with.
constexpr char kUnfinishedCopySuffix[] = ".part";

} // namespace

bool CopyFileOverwrite(const std::string& source, const std::string& target)
{
    struct stat st;
    const FileDescriptor in = OpenRegularFile(source, &st);
    if (!in.IsOpen())
        return false;
    SafeFileWriter writer(wxString::FromUTF8(target));
    writer.SetFileMode(st.st_mode & 0777);
    return writer.IsOk()
        && CopyBytes(in.Get(), [&writer](const char* bytes, size_t size) {
               return writer.Write(bytes, size);
           })
        && writer.Commit();
}

ExclusiveCopy CopyFileExclusive(const std::string& source, const std::string& target, int* error)
{
    int failure = 0;
    const auto failed = [&failure, error](int code) {
        if (error)
            *error = failure == 0 ? code : failure;
        return ExclusiveCopy::kFailed;
    };
    struct stat st;
    const FileDescriptor in = OpenRegularFile(source, &st);
    if (!in.IsOpen())
        return failed(0);
    struct stat existing;
    if (::lstat(target.c_str(), &existing) == 0)
        return ExclusiveCopy::kTargetTaken;

    // The hidden name: a work file name bound to the part of the target's
    // name it keeps, so that whoever tidies the folder can tell it from a
    // customer's file without knowing the target; created exclusively,
    // retried on the rare clash.
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = ShortenForWorkFileName(target.substr(folder.size()));
    std::string temp;
    FileDescriptor out;
    for (int attempt = 0; attempt < 16 && !out.IsOpen(); ++attempt) {
        temp = folder + MakeWorkFileName(name, kUnfinishedCopySuffix);
        out = FileDescriptor(::open(temp.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!out.IsOpen() && errno != EEXIST)
            break;
    }
    if (!out.IsOpen())
        return failed(errno);

    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    bool copied = CopyBytes(in.Get(), [&out, &failure](const char* bytes, size_t size) {
        if (out.WriteAll(bytes, size))
            return true;
        failure = errno;
        return false;
    });
    if (copied && ::futimens(out.Get(), times) != 0) {
        failure = errno;
        copied = false;
    }
    // close() is where some file systems report a failed write.
    if (!out.Close() && copied) {
        failure = errno;
        copied = false;
    }
    if (!copied) {
        ::unlink(temp.c_str());
        return failed(0);
    }
    // The whole copy takes the target's name, unless something took it
    // meanwhile. A file system that cannot refuse to replace while it
    // renames is looked at first.
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return ExclusiveCopy::kCopied;
    int code = errno;
    if (code == EINVAL || code == ENOSYS) {
        if (::lstat(target.c_str(), &existing) == 0)
            code = EEXIST;
        else if (::rename(temp.c_str(), target.c_str()) == 0)
            return ExclusiveCopy::kCopied;
        else
            code = errno;
    }
    ::unlink(temp.c_str());
    if (code == EEXIST)
        return ExclusiveCopy::kTargetTaken;
    return failed(code);
}

bool IsUnfinishedCopyName(const char* name)
{
    return IsSelfProvingWorkFileName(name, kUnfinishedCopySuffix);
}
