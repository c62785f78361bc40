// Folder and file chores on Linux: deleting trees, path normalisation,
// copying, the temporary folder, unique temporary folders and disk space.

#include "foundation/PlatformHelpers.h"

#include "foundation/SafeFileWriter.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileDescriptor.h"
#include "foundation/platform/UserFolders.h"
#include "foundation/platform/WorkFileNames.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace {

// "a/b//" -> "a/b"; "/" and "//" stay "/". A trailing slash would make the
// system follow a symbolic link in the last part.
std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Whether the open folder `fd` lies on the file system `*device` (when
// given) and is no mount point: neither another file system nor a folder
// bound onto it begins there. Its own device goes to `*own`. When the
// system cannot say, the folder counts as a mount point.
bool IsPlainFolder(int fd, const dev_t* device, dev_t* own)
{
    struct statx info {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_TYPE, &info) != 0)
        return false;
    *own = makedev(info.stx_dev_major, info.stx_dev_minor);
    if (device && *own != *device)
        return false;
    // A bind mount of a folder of the same file system has its device:
    // only the kernel's mark tells it (older kernels without the mark see
    // it as a plain folder).
    return (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) == 0 ||
           (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) == 0;
}

// Deletes `name` below the open folder `parent` with everything in it. The
// folder is opened with O_NOFOLLOW and every entry examined with
// AT_SYMLINK_NOFOLLOW, so links are unlinked and never followed; a folder
// where another file system or a bind mount begins is never entered (it
// stays, and so does every folder above it). An entry that cannot go does
// not stop the walk: everything else still goes, so that a tree holding a
// mount point keeps only the way down to it. `device` is the file system
// the walk stays on (null: the one of `name`).
bool DeleteTreeAt(int parent, const char* name, const dev_t* device)
{
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    dev_t own = 0;
    if (!IsPlainFolder(fd, device, &own)) {
        ::close(fd);
        return false;
    }
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    std::vector<std::string> entries;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (entryName != "." && entryName != "..")
            entries.push_back(entryName);
    }
    bool ok = true;
    for (const std::string& entry : entries) {
        struct stat st;
        if (::fstatat(fd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // Gone meanwhile is as good as deleted.
            ok = ok && errno == ENOENT;
            continue;
        }
        const bool deleted = S_ISDIR(st.st_mode) ? DeleteTreeAt(fd, entry.c_str(), &own)
                                                 : ::unlinkat(fd, entry.c_str(), 0) == 0;
        ok = ok && deleted;
    }
    ::closedir(dir);
    return ok && ::unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

// Removes "." and ".." from the absolute `path`; keeps a trailing '/' when
// `folder` is set. ".." at the root stays at the root.
wxString CleanAbsolute(const wxString& path, bool folder)
{
    // One pass: every part is appended as "/part", and ".." takes back the
    // last part appended (a book's reader resolves every picture path here).
    const wchar_t* text = path.wc_str();
    const size_t length = path.length();
    wxString result;
    result.reserve(length + 1);
    std::vector<size_t> starts;
    for (size_t at = 0; at <= length;) {
        size_t end = at;
        while (end < length && text[end] != L'/')
            ++end;
        const size_t size = end - at;
        if (size == 2 && text[at] == L'.' && text[at + 1] == L'.') {
            if (!starts.empty()) {
                result.erase(starts.back());
                starts.pop_back();
            }
        } else if (size != 0 && !(size == 1 && text[at] == L'.')) {
            starts.push_back(result.length());
            result += L'/';
            result.append(text + at, size);
        }
        at = end + 1;
    }
    if (result.empty() || folder)
        result += L'/';
    return result;
}

// True when the form of `path` says it names a folder: a trailing '/', or a
// last part "." or "..", or "~" alone.
bool NamesFolder(const wxString& path)
{
    return path.empty() || path.EndsWith(wxS("/")) || path == wxS(".") || path == wxS("..")
        || path.EndsWith(wxS("/.")) || path.EndsWith(wxS("/..")) || path == wxS("~");
}

// A leading "~" (alone or before '/') replaced by the home folder.
wxString ExpandTilde(const wxString& path)
{
    if (path == wxS("~") || path.StartsWith(wxS("~/")))
        return GetHomeFolder() + path.Mid(1);
    return path;
}

// Opens `path` for reading when it is a regular file (links followed),
// with its status in `*st`; else the descriptor is not open.
FileDescriptor OpenRegularFile(const wxString& path, struct stat* st)
{
    FileDescriptor fd(OpenRegularFileForReading(ToUTF8(path).c_str()));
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

wxString WorkingFolder()
{
    return wxGetCwd();
}

std::mutex g_tempMutex;
wxString g_tempDirectory;
std::function<wxString()> g_tempNameSource;

wxString ReadTempDirectory()
{
    wxString folder;
    for (const char* name : {"TMPDIR", "TMP", "TEMP"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            folder = wxString::FromUTF8(value);
            if (!folder.empty())
                break;
        }
    }
    if (folder.empty())
        folder = wxFileName::GetTempDir();
    if (folder.empty())
        folder = wxS(".");
    if (!folder.EndsWith(wxS("/")))
        folder += '/';
    return folder;
}

// How many random letters a temporary folder's name gets.
constexpr size_t kRandomLetters = 8;

// What an unfinished copy's work file name ends with.
constexpr char kUnfinishedCopySuffix[] = ".part";

} // namespace

bool DeleteDirectory(const wxString& folder)
{
    struct stat st;
    const std::string path = WithoutTrailingSlashes(ToUTF8(folder));
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return DeleteDirectoryTree(folder);
}

bool DeleteDirectoryTree(const wxString& folder)
{
    const std::string path = WithoutTrailingSlashes(ToUTF8(folder));
    if (path.empty())
        return false;
    return DeleteTreeAt(AT_FDCWD, path.c_str(), nullptr);
}

void SetFileHidden(const wxString& /*path*/, bool /*hidden*/)
{
}

wxString NormalizePath(const wxString& path)
{
    return ResolvePath(WorkingFolder(), path);
}

wxString ResolvePath(const wxString& base, const wxString& path)
{
    if (path.StartsWith(wxS("/")))
        return CleanAbsolute(path, NamesFolder(path));
    const wxString expanded = ExpandTilde(path);
    wxString full;
    if (expanded.StartsWith(wxS("/"))) {
        full = expanded;
    } else {
        wxString folder = ExpandTilde(base);
        if (!folder.StartsWith(wxS("/")))
            folder = WorkingFolder() + wxS("/") + folder;
        full = folder + wxS("/") + expanded;
    }
    return CleanAbsolute(full, NamesFolder(path));
}

int OpenRegularFileForReading(const char* pathUtf8, uint64_t* size)
{
    FileDescriptor fd(::open(pathUtf8, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st;
    if (!fd.IsOpen() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    // The non-blocking flag stays: reads of a regular file never wait
    // anyway, and clearing it cost two more calls on every picture header a
    // save reads.
    if (size)
        *size = uint64_t(st.st_size);
    return fd.Release();
}

bool CopyFileOverwrite(const wxString& source, const wxString& target)
{
    struct stat st;
    const FileDescriptor in = OpenRegularFile(source, &st);
    if (!in.IsOpen())
        return false;
    SafeFileWriter writer(target);
    writer.SetFileMode(st.st_mode & 0777);
    return writer.IsOk()
        && CopyBytes(in.Get(), [&writer](const char* bytes, size_t size) {
               return writer.Write(bytes, size);
           })
        && writer.Commit();
}

ExclusiveCopy CopyFileExclusive(const wxString& source, const wxString& target, int* error)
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
    const std::string targetBytes = ToUTF8(target);
    struct stat existing;
    if (::lstat(targetBytes.c_str(), &existing) == 0)
        return ExclusiveCopy::kTargetTaken;

    // The hidden name: a work file name bound to the part of the target's
    // name it keeps, so that whoever tidies the folder can tell it from a
    // customer's file without knowing the target; created exclusively,
    // retried on the rare clash.
    const size_t slash = targetBytes.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : targetBytes.substr(0, slash + 1);
    const std::string name = ShortenForWorkFileName(targetBytes.substr(folder.size()));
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
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, targetBytes.c_str(), RENAME_NOREPLACE) == 0)
        return ExclusiveCopy::kCopied;
    int code = errno;
    if (code == EINVAL || code == ENOSYS) {
        if (::lstat(targetBytes.c_str(), &existing) == 0)
            code = EEXIST;
        else if (::rename(temp.c_str(), targetBytes.c_str()) == 0)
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

wxString GetTempDirectory()
{
    std::lock_guard<std::mutex> lock(g_tempMutex);
    if (g_tempDirectory.empty())
        g_tempDirectory = ReadTempDirectory();
    return g_tempDirectory;
}

void ResetTempDirectoryCacheForTesting()
{
    std::lock_guard<std::mutex> lock(g_tempMutex);
    g_tempDirectory.clear();
}

void SetTempNameSourceForTesting(std::function<wxString()> source)
{
    std::lock_guard<std::mutex> lock(g_tempMutex);
    g_tempNameSource = std::move(source);
}

const wxString& GetInstallDirectory()
{
    static std::once_flag once;
    static wxString* folder = nullptr;
    std::call_once(once, [] {
        folder = new wxString;
        // realpath resolves every link on the way, the one of /proc included.
        if (char* resolved = ::realpath("/proc/self/exe", nullptr)) {
            const wxString path = wxString::FromUTF8(resolved);
            std::free(resolved);
            const size_t slash = path.rfind('/');
            if (slash != wxString::npos)
                *folder = path.substr(0, slash + 1);
        }
    });
    return *folder;
}

uint32_t GetFreeDiskSpaceMB()
{
    struct statvfs info;
    if (::statvfs(ToUTF8(GetTempDirectory()).c_str(), &info) != 0)
        return 0;
    const unsigned long long bytes =
        static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
    return static_cast<uint32_t>(bytes >> 20);
}

wxString CreateUniqueTempDirectory(const wxString& prefix)
{
    const wxString base = GetTempDirectory() + prefix;
    // An exclusive mkdir fails on anything that exists under the name, a
    // link included; a collision only costs another attempt.
    for (int attempt = 0; attempt < 100; ++attempt) {
        wxString letters;
        {
            std::lock_guard<std::mutex> lock(g_tempMutex);
            if (g_tempNameSource)
                letters = g_tempNameSource();
        }
        if (letters.empty())
            letters = wxString::FromUTF8(RandomLetters(kRandomLetters));
        const wxString candidate = base + letters;
        const std::string bytes = ToUTF8(candidate);
        if (::mkdir(bytes.c_str(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return wxString();
        }
        // The umask may have taken bits away; the folder is ours, give it
        // exactly owner-only access.
        const int fd = ::open(bytes.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const bool ok = fd >= 0 && ::fchmod(fd, 0700) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!ok) {
            ::rmdir(bytes.c_str());
            return wxString();
        }
        return candidate + wxS("/");
    }
    return wxString();
}
