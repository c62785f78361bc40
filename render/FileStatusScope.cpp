#include "render/FileStatusScope.h"

#include "foundation/platform/FileWatch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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
// At most this many folders are remembered (each holds one of the user's
// watches, a resource shared with every other program).
constexpr size_t kMaxKnownFolders = 256;
// A kept listing with more changed names than this is read again instead.
constexpr size_t kMaxUnsureNames = 64;
// At most this many changed names are remembered per folder; beyond that,
// answers older than the latest change are no longer told apart by name.
constexpr size_t kMaxLoggedChanges = 64;

std::atomic<uint64_t> g_nextScope{1};
std::atomic<uint64_t> g_nextGeneration{1};
// How many generations have been renewed, counted after each renewal is
// stored: while it stays the same, a stamp found current stays current.
std::atomic<uint64_t> g_renewals{0};
thread_local uint64_t t_scope = 0;
thread_local int t_depth = 0;
thread_local FileStatusScope* t_outermost = nullptr;
thread_local uint64_t t_looks = 0;
// The name being asked about, as a key (kept to spare an allocation each).
thread_local std::string t_name;

// A folder's entries by name, with their dirent d_type.
struct Listing {
    std::unordered_map<std::string, unsigned char> byName;
    // Names reported changed since the folder was read: their entries may
    // be wrong until looked at again.
    std::unordered_set<std::string> unsure;
};

struct Answer {
    bool exists;
    int64_t seconds;
};

// What earlier scopes learnt about one watched folder. Changes only under
// the memory's lock.
struct KnownFolder {
    std::string path;
    int watch = -1;
    dev_t device = 0;
    ino_t inode = 0;
    bool dropped = false; // forgotten; scopes still holding it ignore it
    // A number given anew (unique in the process) whenever anything learnt
    // here may no longer hold: a change reported, the folder forgotten. An
    // answer stamped with it stands while it stays the same.
    std::atomic<uint64_t> generation{0};
    std::unordered_map<std::string, Answer> files;
    std::unique_ptr<Listing> listing;
    // The names changed since generation `logFrom`, each with the generation
    // its latest change gave the folder: an answer about a file stamped at
    // or after logFrom still stands when its name changed no later than the
    // stamp. Saving a book changes one or two names of its picture folder
    // (the backup), which then voids only their own answers.
    std::vector<std::pair<std::string, uint64_t>> changes;
    uint64_t logFrom = 0;
};

// Voids every stamp given for `folder` so far.
void Renew(KnownFolder& folder)
{
    folder.generation.store(g_nextGeneration.fetch_add(1, std::memory_order_relaxed),
                            std::memory_order_release);
    g_renewals.fetch_add(1, std::memory_order_release);
}

// The memory shared by every scope of the process, guarded by `mutex`.
// Looks at watched folders are made under the lock too, so an answer is
// stored before any later change can be taken in and drop it again.
struct Memory {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<KnownFolder>> byPath;
    // A watch serves every remembered path of its folder.
    std::unordered_multimap<int, KnownFolder*> byWatch;
    std::atomic<bool> any{false};
    std::vector<FileWatch::Event> events;
};

Memory& TheMemory()
{
    static Memory* memory = new Memory; // lives as long as the process
    return *memory;
}

// Voids every answer given for `folder`, by stamp and by name.
void RenewAll(KnownFolder& folder)
{
    Renew(folder);
    folder.changes.clear();
    folder.logFrom = folder.generation.load(std::memory_order_relaxed);
}

void Forget(Memory& memory, KnownFolder* folder, bool endWatch)
{
    folder->dropped = true;
    RenewAll(*folder);
    folder->files.clear();
    folder->listing.reset();
    const int watch = folder->watch;
    auto range = memory.byWatch.equal_range(watch);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == folder) {
            memory.byWatch.erase(it);
            break;
        }
    }
    if (endWatch && memory.byWatch.count(watch) == 0)
        FileWatch::Get().Unwatch(watch);
    const std::string path = folder->path;
    memory.byPath.erase(path); // may destroy `folder`
    memory.any = !memory.byPath.empty();
}

void NoteChange(KnownFolder& folder, const std::string& name)
{
    if (name.empty()) {
        // The folder's own attributes (its access rights, say): what was
        // learnt through it may no longer hold.
        RenewAll(folder);
        folder.files.clear();
        folder.listing.reset();
        return;
    }
    Renew(folder);
    const uint64_t generation = folder.generation.load(std::memory_order_relaxed);
    bool logged = false;
    for (auto& change : folder.changes) {
        if (change.first == name) {
            change.second = generation;
            logged = true;
            break;
        }
    }
    if (!logged) {
        if (folder.changes.size() < kMaxLoggedChanges) {
            folder.changes.emplace_back(name, generation);
        } else {
            folder.changes.clear();
            folder.logFrom = generation;
        }
    }
    folder.files.erase(name);
    if (folder.listing) {
        folder.listing->unsure.insert(name);
        if (folder.listing->unsure.size() > kMaxUnsureNames)
            folder.listing.reset();
    }
}

// Takes in the changes reported since the last call. Under the lock.
void TakeInChanges(Memory& memory)
{
    memory.events.clear();
    FileWatch::Get().ReadEvents(&memory.events);
    for (const FileWatch::Event& event : memory.events) {
        switch (event.kind) {
        case FileWatch::EventKind::kOverflow:
            for (auto& known : memory.byPath) {
                RenewAll(*known.second);
                known.second->files.clear();
                known.second->listing.reset();
            }
            break;
        case FileWatch::EventKind::kFolderGone: {
            std::vector<KnownFolder*> gone;
            auto range = memory.byWatch.equal_range(event.watch);
            for (auto it = range.first; it != range.second; ++it)
                gone.push_back(it->second);
            for (KnownFolder* folder : gone)
                Forget(memory, folder, true);
            break;
        }
        case FileWatch::EventKind::kChanged: {
            auto range = memory.byWatch.equal_range(event.watch);
            for (auto it = range.first; it != range.second; ++it)
                NoteChange(*it->second, event.name);
            break;
        }
        }
    }
}

unsigned char EntryType(mode_t mode)
{
    if (S_ISREG(mode))
        return DT_REG;
    if (S_ISDIR(mode))
        return DT_DIR;
    if (S_ISLNK(mode))
        return DT_LNK;
    return DT_UNKNOWN;
}

// Looks at `name` in the folder open as `folderFd` as stat(2) does;
// `*keep` tells whether the answer may be remembered while the folder
// reports no change: for a regular file with one link, or nothing there.
bool LookInFolder(int folderFd, const char* name, int64_t* seconds, bool* keep)
{
    ++t_looks;
    *seconds = 0;
    *keep = false;
    struct stat info;
    if (fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        *keep = errno == ENOENT;
        return false;
    }
    if (S_ISLNK(info.st_mode)) {
        // The target may change without a word from this folder.
        ++t_looks;
        if (fstatat(folderFd, name, &info, 0) != 0)
            return false;
    } else {
        *keep = S_ISREG(info.st_mode) && info.st_nlink == 1;
    }
    if (S_ISDIR(info.st_mode))
        return false;
    *seconds = int64_t(info.st_mtim.tv_sec);
    return true;
}

// Lists the folder open as `folderFd` into `listing`; false when it cannot
// be listed (`*refused` set) or is larger than `maximumBytes`.
bool ReadFolder(int folderFd, uint64_t maximumBytes, Listing* listing, bool* refused)
{
    ++t_looks;
    const int fd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    listing->byName.clear();
    listing->unsure.clear();
    while (const dirent* entry = readdir(directory))
        listing->byName.emplace(entry->d_name, entry->d_type);
    closedir(directory);
    return true;
}

// Brings the entries of changed names up to date; false when one cannot be
// looked at (the listing is then no longer to be trusted).
bool SettleListing(int folderFd, Listing* listing)
{
    for (const std::string& name : listing->unsure) {
        ++t_looks;
        struct stat info;
        if (fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
            listing->byName[name] = EntryType(info.st_mode);
        else if (errno == ENOENT)
            listing->byName.erase(name);
        else
            return false;
    }
    listing->unsure.clear();
    return true;
}

// The answer of `listing` on whether `name` exists; false when it cannot
// tell (a link, an entry of unknown kind or a name changed since).
bool ExistsInListing(const Listing& listing, const std::string& name, bool* exists)
{
    if (!listing.unsure.empty() && listing.unsure.count(name) != 0)
        return false;
    const auto found = listing.byName.find(name);
    if (found == listing.byName.end()) {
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
    // What earlier scopes learnt of the folder; null when the folder is not
    // watched (looked at each time).
    std::shared_ptr<KnownFolder> known;
    int questions = 0;
    int nextTry = kQuestionsBeforeListing;
    bool refused = false; // cannot be listed
    // This scope's own listing of a folder that is not watched.
    bool listed = false;
    Listing listing;
};

struct FileStatusScope::Folders {
    std::unordered_map<std::string, Folder> byPath;
    // The folder asked last: most pictures of a book share a few folders.
    std::string lastPath;
    Folder* last = nullptr;
    // The stamp IsUnchanged last found standing, g_renewals then and the
    // names changed in its folder since the stamp: the pictures of one
    // folder share their stamp, so most questions are answered without
    // finding the folder.
    uint64_t standingStamp = 0;
    uint64_t renewalsThen = 0;
    std::vector<std::string> changedSince;
};

FileStatusScope::FileStatusScope()
{
    if (t_depth++ == 0) {
        t_scope = g_nextScope.fetch_add(1, std::memory_order_relaxed);
        t_outermost = this;
        Memory& memory = TheMemory();
        if (memory.any) {
            std::lock_guard<std::mutex> lock(memory.mutex);
            TakeInChanges(memory);
        }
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

uint64_t FileStatusScope::LooksOnThisThread()
{
    return t_looks;
}

FileStatusScope::Folder& FileStatusScope::FindFolder(const std::string& pathUtf8, size_t slash)
{
    if (!folders_)
        folders_ = std::make_unique<Folders>();
    Folders& folders = *folders_;
    const size_t folderLength = slash == 0 ? 1 : slash;
    if (folders.last != nullptr && folders.lastPath.size() == folderLength
        && pathUtf8.compare(0, folderLength, folders.lastPath) == 0)
        return *folders.last;

    folders.lastPath.assign(pathUtf8, 0, folderLength);
    folders.last = &folders.byPath[folders.lastPath];
    Folder& folder = *folders.last;
    if (folder.fd != -1)
        return folder;
    folder.fd = open(folders.lastPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat info;
    if (folder.fd < 0 || fstat(folder.fd, &info) != 0) {
        if (folder.fd >= 0)
            close(folder.fd);
        folder.fd = -2;
        return folder;
    }

    // The folder's identity, once per scope: a path that now leads to
    // another folder (an ancestor renamed, a link swapped) forgets the old
    // one's memory.
    Memory& memory = TheMemory();
    std::lock_guard<std::mutex> lock(memory.mutex);
    const auto found = memory.byPath.find(folders.lastPath);
    if (found != memory.byPath.end()) {
        if (found->second->device == info.st_dev && found->second->inode == info.st_ino) {
            folder.known = found->second;
            return folder;
        }
        Forget(memory, found->second.get(), true);
    }
    if (memory.byPath.size() >= kMaxKnownFolders || !FileWatch::SeesEveryChange(folder.fd))
        return folder;
    // The watch comes first, then every look: a change after the look is
    // then reported.
    const int watch = FileWatch::Get().Watch(folder.fd);
    if (watch < 0)
        return folder;
    auto known = std::make_shared<KnownFolder>();
    known->path = folders.lastPath;
    known->watch = watch;
    known->device = info.st_dev;
    known->inode = info.st_ino;
    RenewAll(*known);
    memory.byWatch.emplace(watch, known.get());
    memory.byPath.emplace(known->path, known);
    memory.any = true;
    folder.known = std::move(known);
    return folder;
}

bool FileStatusScope::AnswerExists(const std::string& pathUtf8, bool* exists, uint64_t* stamp)
{
    if (stamp != nullptr)
        *stamp = 0;
    FileStatusScope* scope = t_outermost;
    if (scope == nullptr)
        return false;
    const size_t slash = pathUtf8.rfind('/');
    if (slash == std::string::npos || slash + 1 == pathUtf8.size())
        return false;
    Folder& folder = scope->FindFolder(pathUtf8, slash);
    if (folder.fd < 0 || folder.refused)
        return false;
    t_name.assign(pathUtf8, slash + 1, std::string::npos);

    std::unique_lock<std::mutex> lock;
    KnownFolder* known = nullptr;
    Listing* listing = folder.listed ? &folder.listing : nullptr;
    if (folder.known) {
        Memory& memory = TheMemory();
        lock = std::unique_lock<std::mutex>(memory.mutex);
        if (!folder.known->dropped) {
            known = folder.known.get();
            const auto file = known->files.find(t_name);
            if (file != known->files.end()) {
                *exists = file->second.exists;
                if (stamp != nullptr)
                    *stamp = known->generation.load(std::memory_order_relaxed);
                return true;
            }
            listing = known->listing.get();
        } else {
            lock.unlock();
        }
    }
    if (listing == nullptr) {
        if (++folder.questions < folder.nextTry)
            return false;
        const uint64_t maximumBytes = uint64_t(folder.questions) * kEntriesPerQuestion * kBytesPerEntry;
        auto read = std::make_unique<Listing>();
        if (!ReadFolder(folder.fd, maximumBytes, read.get(), &folder.refused)) {
            // Too large for the questions so far: ask again after as many more.
            folder.nextTry = folder.questions * 2;
            return false;
        }
        if (known != nullptr) {
            known->listing = std::move(read);
            listing = known->listing.get();
        } else {
            folder.listing = std::move(*read);
            folder.listed = true;
            listing = &folder.listing;
        }
    }
    if (!ExistsInListing(*listing, t_name, exists))
        return false;
    // Whether a name is there changes only through this folder, so a kept
    // listing's answer may be stamped even for a file with several links.
    if (known != nullptr && stamp != nullptr)
        *stamp = known->generation.load(std::memory_order_relaxed);
    return true;
}

bool FileStatusScope::LookAt(const std::string& pathUtf8, int64_t* seconds, uint64_t* stamp)
{
    if (stamp != nullptr)
        *stamp = 0;
    FileStatusScope* scope = t_outermost;
    const size_t slash = pathUtf8.rfind('/');
    Folder* folder = nullptr;
    if (scope != nullptr && slash != std::string::npos && slash + 1 != pathUtf8.size()) {
        folder = &scope->FindFolder(pathUtf8, slash);
        if (folder->fd < 0)
            folder = nullptr;
    }
    if (folder == nullptr) {
        ++t_looks;
        struct stat info;
        const bool exists = stat(pathUtf8.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
        *seconds = exists ? int64_t(info.st_mtim.tv_sec) : 0;
        return exists;
    }
    const char* name = pathUtf8.c_str() + slash + 1;
    bool keep;
    if (!folder->known)
        return LookInFolder(folder->fd, name, seconds, &keep);

    Memory& memory = TheMemory();
    std::lock_guard<std::mutex> lock(memory.mutex);
    KnownFolder& known = *folder->known;
    if (known.dropped)
        return LookInFolder(folder->fd, name, seconds, &keep);
    t_name.assign(name);
    // Changes are taken in under the lock only: the generation read here
    // is the one this answer belongs to.
    const uint64_t generation = known.generation.load(std::memory_order_relaxed);
    const auto file = known.files.find(t_name);
    if (file != known.files.end()) {
        *seconds = file->second.seconds;
        if (stamp != nullptr)
            *stamp = generation;
        return file->second.exists;
    }
    const bool exists = LookInFolder(folder->fd, name, seconds, &keep);
    if (keep) {
        known.files.emplace(t_name, Answer{exists, *seconds});
        if (stamp != nullptr)
            *stamp = generation;
    }
    return exists;
}

bool FileStatusScope::IsUnchanged(const std::string& pathUtf8, uint64_t stamp)
{
    FileStatusScope* scope = t_outermost;
    if (scope == nullptr || stamp == 0)
        return false;
    // Generations are unique in the process, so what was found of a stamp in
    // this scope (its folder's identity checked) holds until some generation
    // is renewed.
    const uint64_t renewals = g_renewals.load(std::memory_order_acquire);
    const bool found = scope->folders_ && scope->folders_->standingStamp == stamp
        && scope->folders_->renewalsThen == renewals;
    if (found && scope->folders_->changedSince.empty())
        return true;
    const size_t slash = pathUtf8.rfind('/');
    if (slash == std::string::npos || slash + 1 == pathUtf8.size())
        return false;
    const std::string_view name = std::string_view(pathUtf8).substr(slash + 1);
    if (found) {
        for (const std::string& changed : scope->folders_->changedSince) {
            if (changed == name)
                return false;
        }
        return true;
    }
    // Finding the folder checks its identity once per scope; a folder
    // forgotten or changed since carries a new generation.
    const Folder& folder = scope->FindFolder(pathUtf8, slash);
    if (folder.fd < 0 || !folder.known)
        return false;
    Folders& folders = *scope->folders_;
    if (folder.known->generation.load(std::memory_order_acquire) == stamp) {
        folders.standingStamp = stamp;
        folders.renewalsThen = renewals;
        folders.changedSince.clear();
        return true;
    }
    // Changed since: by name, where the folder's log reaches back that far.
    Memory& memory = TheMemory();
    std::lock_guard<std::mutex> lock(memory.mutex);
    const KnownFolder& known = *folder.known;
    if (known.dropped || stamp < known.logFrom)
        return false;
    folders.changedSince.clear();
    for (const auto& change : known.changes) {
        if (change.second > stamp)
            folders.changedSince.push_back(change.first);
    }
    folders.standingStamp = stamp;
    folders.renewalsThen = renewals;
    for (const std::string& changed : folders.changedSince) {
        if (changed == name)
            return false;
    }
    return true;
}

bool FileStatusScope::ListFolder(
    const std::string& folderUtf8,
    const std::function<void(const char* name, unsigned char type)>& visit)
{
    std::string path = folderUtf8;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    FileStatusScope* scope = t_outermost;
    if (scope == nullptr || path.empty()) {
        ++t_looks;
        DIR* directory = opendir(path.c_str());
        if (directory == nullptr)
            return false;
        while (const dirent* entry = readdir(directory))
            visit(entry->d_name, entry->d_type);
        closedir(directory);
        return true;
    }

    Memory& memory = TheMemory();
    if (memory.any) {
        std::lock_guard<std::mutex> lock(memory.mutex);
        TakeInChanges(memory);
    }
    const size_t slash = path == "/" ? 0 : path.size();
    path += '/';
    Folder& folder = scope->FindFolder(path, slash);
    if (folder.fd < 0)
        return false;
    bool refused = false;
    std::unique_lock<std::mutex> lock;
    Listing own;
    Listing* listing = &own;
    if (folder.known) {
        lock = std::unique_lock<std::mutex>(memory.mutex);
        KnownFolder& known = *folder.known;
        if (!known.dropped) {
            if (known.listing && !SettleListing(folder.fd, known.listing.get()))
                known.listing.reset();
            if (!known.listing) {
                auto read = std::make_unique<Listing>();
                if (!ReadFolder(folder.fd, UINT64_MAX, read.get(), &refused))
                    return false;
                known.listing = std::move(read);
            }
            listing = known.listing.get();
        } else {
            lock.unlock();
        }
    }
    if (listing == &own && !ReadFolder(folder.fd, UINT64_MAX, &own, &refused))
        return false;
    for (const auto& entry : listing->byName)
        visit(entry.first.c_str(), entry.second);
    return true;
}
