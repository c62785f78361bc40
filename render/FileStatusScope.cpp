#include "render/FileStatusScope.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// A folder is listed once this many of its entries have been asked about,
// and only when it holds at most kEntriesPerQuestion entries per question
// asked so far (estimated from the folder's size). Reading an entry of a
// listing costs about a tenth of looking at a file, so a listing never costs
// much more than the looks already made.
constexpr int kQuestionsBeforeListing = 16;
constexpr uint64_t kEntriesPerQuestion = 16;
// A rough size of one folder entry on disk (ext4 with its index takes about
// 37 bytes for a name of 13 characters).
constexpr uint64_t kBytesPerEntry = 40;

std::atomic<uint64_t> g_nextScope{1};
thread_local uint64_t t_scope = 0;
thread_local int t_depth = 0;
thread_local FileStatusScope* t_outermost = nullptr;

} // namespace

struct FileStatusScope::Folder {
    Folder() = default;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder()
    {
        if (fd >= 0)
            close(fd);
    }

    // A descriptor of the folder for looking at its files; -1 while not
    // opened, -2 when it cannot be opened.
    int fd = -1;
    int questions = 0;
    int nextTry = kQuestionsBeforeListing;
    bool listed = false;
    bool refused = false; // cannot be listed
    // The listing: names with their d_type, and an index over them.
    std::vector<std::pair<std::string, unsigned char>> entries;
    std::unordered_map<std::string_view, unsigned char> byName;
};

struct FileStatusScope::Folders {
    std::unordered_map<std::string, Folder> byPath;
    // The folder asked last: most pictures of a book share a few folders.
    std::string lastPath;
    Folder* last = nullptr;
};

FileStatusScope::FileStatusScope()
{
    if (t_depth++ == 0) {
        t_scope = g_nextScope.fetch_add(1, std::memory_order_relaxed);
        t_outermost = this;
    }
}

FileStatusScope::~FileStatusScope()
{
    if (--t_depth == 0) {
        t_scope = 0;
        t_outermost = nullptr;
    }
}

uint64_t FileStatusScope::Current()
{
    return t_scope;
}

namespace {

// Lists `path` into `entries`; false when it cannot be listed (`*refused`
// set) or is larger than `maximumBytes`.
bool ListFolder(const std::string& path, uint64_t maximumBytes,
                std::vector<std::pair<std::string, unsigned char>>* entries, bool* refused)
{
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    *refused = fd < 0;
    if (fd < 0)
        return false;
    struct stat info;
    if (fstat(fd, &info) != 0 || uint64_t(info.st_size) > maximumBytes) {
        close(fd);
        return false;
    }
    DIR* directory = fdopendir(fd);
    if (directory == nullptr) {
        close(fd);
        *refused = true;
        return false;
    }
    while (const dirent* entry = readdir(directory))
        entries->emplace_back(entry->d_name, entry->d_type);
    closedir(directory);
    return true;
}

} // namespace

bool FileStatusScope::AnswerExists(const std::string& pathUtf8, bool* exists)
{
    FileStatusScope* scope = t_outermost;
    if (scope == nullptr)
        return false;
    const size_t slash = pathUtf8.rfind('/');
    if (slash == std::string::npos || slash + 1 == pathUtf8.size())
        return false;
    Folder& folder = scope->FindFolder(pathUtf8, slash);
    const std::string& folderPath = scope->folders_->lastPath;
    if (folder.refused)
        return false;
    if (!folder.listed) {
        if (++folder.questions < folder.nextTry)
            return false;
        const uint64_t maximumBytes = uint64_t(folder.questions) * kEntriesPerQuestion * kBytesPerEntry;
        if (!ListFolder(folderPath, maximumBytes, &folder.entries, &folder.refused)) {
            // Too large for the questions so far: ask again after as many more.
            folder.entries.clear();
            folder.nextTry = folder.questions * 2;
            return false;
        }
        folder.listed = true;
        folder.byName.reserve(folder.entries.size());
        for (const auto& entry : folder.entries)
            folder.byName.emplace(entry.first, entry.second);
    }
    const auto found = folder.byName.find(std::string_view(pathUtf8).substr(slash + 1));
    if (found == folder.byName.end()) {
        *exists = false;
        return true;
    }
    switch (found->second) {
    case DT_DIR: *exists = false; return true;
    case DT_LNK:
    case DT_UNKNOWN: return false; // the file itself tells
    default: *exists = true; return true;
    }
}

FileStatusScope::Folder& FileStatusScope::FindFolder(const std::string& pathUtf8, size_t slash)
{
    if (!folders_)
        folders_ = std::make_unique<Folders>();
    Folders& folders = *folders_;
    const size_t folderLength = slash == 0 ? 1 : slash;
    if (folders.last == nullptr || folders.lastPath.size() != folderLength
        || pathUtf8.compare(0, folderLength, folders.lastPath) != 0) {
        folders.lastPath.assign(pathUtf8, 0, folderLength);
        folders.last = &folders.byPath[folders.lastPath];
    }
    return *folders.last;
}

int FileStatusScope::Stat(const std::string& pathUtf8, struct stat* info)
{
    FileStatusScope* scope = t_outermost;
    const size_t slash = pathUtf8.rfind('/');
    if (scope == nullptr || slash == std::string::npos || slash + 1 == pathUtf8.size())
        return stat(pathUtf8.c_str(), info);
    Folder& folder = scope->FindFolder(pathUtf8, slash);
    if (folder.fd == -1) {
        folder.fd = open(scope->folders_->lastPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder.fd < 0)
            folder.fd = -2;
    }
    if (folder.fd < 0)
        return stat(pathUtf8.c_str(), info);
    return fstatat(folder.fd, pathUtf8.c_str() + slash + 1, info, 0);
}
