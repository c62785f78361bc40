#include "model/SubdirBookPackager.h"

#include "foundation/SafePath.h"
#include "model/PicturePaths.h"
#include "render/FileStatusScope.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Closes a descriptor when it goes away.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now; false when close reports an error (a late write error).
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || close(fd) == 0;
    }

private:
    int fd_;
};

bool CopyBytes(int from, int to)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(to, buffer + done, size_t(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            done += put;
        }
    }
}

bool EndsWith(std::wstring_view text, std::wstring_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::wstring_view View(const wxString& text)
{
    return std::wstring_view(text.wc_str(), text.length());
}

// The file-name part of a stored path (joined with '/'), pointing into it.
std::wstring_view FileNamePart(const wxString& path)
{
    const std::wstring_view whole = View(path);
    const size_t slash = whole.rfind(L'/');
    return slash == std::wstring_view::npos ? whole : whole.substr(slash + 1);
}

// A clash is given up after this many names: something is wrong with the
// folder then.
constexpr int kMaxNameTries = 100000;

} // namespace

SubdirBookPackager::SubdirBookPackager(const wxString& pictureFolder, const wxString& creatorName,
                                       const wxString& creatorVersion)
    : BookPackager(creatorName, creatorVersion), pictureFolder_(pictureFolder)
{
    while (pictureFolder_.length() > 1 && pictureFolder_.Last() == '/')
        pictureFolder_.RemoveLast();
    folderIsWindows_ = IsWindowsPicturePath(pictureFolder_);
}

bool SubdirBookPackager::IsInPictureFolder(const wxString& path, size_t* nameAt) const
{
    const std::wstring_view folder = View(pictureFolder_);
    const std::wstring_view whole = View(path);
    if (folder.size() < 2) {
        if (IsWindowsPicturePath(path))
            return false;
        const size_t separator = whole.rfind(L'/');
        *nameAt = separator == whole.npos ? 0 : separator + 1;
        if (separator == whole.npos)
            return folder.empty();
        return separator == folder.size() && whole.compare(0, separator, folder) == 0;
    }
    // With the folder as its beginning, the path is a Windows one when the
    // folder is (the drive letter would be the folder's) or its file-name
    // part holds a '\'.
    if (folderIsWindows_ || whole.size() <= folder.size() || whole[folder.size()] != L'/' ||
        whole.compare(0, folder.size(), folder) != 0)
        return false;
    for (size_t i = folder.size() + 1; i < whole.size(); ++i) {
        if (whole[i] == L'/' || whole[i] == L'\\')
            return false;
    }
    *nameAt = folder.size() + 1;
    return true;
}

wxString SubdirBookPackager::AddImage(const wxString& filePath, const wxString& displayName,
                                      bool)
{
    const auto* known = storedByDisplayName_.Find(View(displayName));
    if (known != nullptr && known->value.path != nullptr)
        return *known->value.path;
    // Copies of the texts, which the record may then hold on to.
    ownedTexts_.push_back(filePath);
    const wxString& path = ownedTexts_.back();
    ownedTexts_.push_back(displayName);
    return Record(path, ownedTexts_.back(), false);
}

const wxString& SubdirBookPackager::AddKeptImage(const wxString& filePath,
                                                 const wxString& displayName, bool)
{
    return Record(filePath, displayName, true);
}

void SubdirBookPackager::EndKeptImages()
{
    selfNamed_.clear();
    selfNamedIndex_.reset();
    storedByDisplayName_.RemoveIf([](const TextTable<Stored>::Entry& entry) { return entry.value.kept; });
}

const wxString* SubdirBookPackager::FindSelfNamed(const wxString& displayName)
{
    if (selfNamed_.empty())
        return nullptr;
    // Only a path in the folder whose file name was recorded can be one.
    size_t nameAt = 0;
    if (!IsInPictureFolder(displayName, &nameAt) ||
        !usedFileNames_.Contains(View(displayName).substr(nameAt)))
        return nullptr;
    if (!selfNamedIndex_) {
        selfNamedIndex_ = std::make_unique<TextTable<const wxString*>>();
        for (const wxString* path : selfNamed_)
            selfNamedIndex_->Insert(View(*path)).value = path;
    }
    const auto* found = selfNamedIndex_->Find(View(displayName));
    return found != nullptr ? found->value : nullptr;
}

const wxString& SubdirBookPackager::Record(const wxString& filePath, const wxString& displayName,
                                           bool kept)
{
    const std::wstring_view name = View(displayName);
    size_t nameAt = 0;
    const bool inFolder = IsInPictureFolder(filePath, &nameAt);
    const bool selfNamed =
        inFolder && !filePath.empty() && (&displayName == &filePath || name == View(filePath));
    // Most pictures of a book saved before are in the folder under their
    // own path: they answer it, and only their file names are hashed.
    if (selfNamed && kept && storedByDisplayName_.IsEmpty()) {
        usedFileNames_.Add(View(filePath).substr(nameAt));
        selfNamed_.push_back(&filePath);
        if (selfNamedIndex_)
            selfNamedIndex_->Insert(View(filePath)).value = &filePath;
        return filePath;
    }

    uint64_t nameHash = 0;
    uint64_t hash;
    if (selfNamed) {
        hash = HashWideTextAndEnd(name, nameAt, &nameHash);
    } else {
        hash = HashWideText(name);
        if (inFolder)
            nameHash = HashWideText(View(filePath).substr(nameAt));
    }
    // Most books show a picture once: one look-up finds it or makes its slot.
    TextTable<Stored>::Entry& entry = storedByDisplayName_.Insert(name, hash);
    if (entry.value.path != nullptr)
        return *entry.value.path;
    if (const wxString* self = FindSelfNamed(displayName)) {
        entry.key = View(*self);
        entry.value.path = self;
        entry.value.kept = true;
        return *self;
    }
    // An entry left by a failed copy may view an earlier call's text: from
    // here on it views this one's.
    entry.key = name;
    entry.value.kept = kept;

    // An empty display name would leave the file unprotected in Finish.
    const bool owned = !displayName.empty() || !filePath.empty();
    if (inFolder) {
        entry.value.path = &filePath;
        if (owned)
            usedFileNames_.Add(nameHash);
        return filePath;
    }

    wxString target = CopyIntoFolder(filePath, GetPictureFileName(filePath));
    if (target.empty()) {
        GetErrors().Add(wxString::FromUTF8("Bild kann nicht kopiert werden."));
        return filePath;
    }
    // A copy stays recorded after the save: it must not be made twice.
    if (kept) {
        storedByDisplayName_.OwnKey(entry);
        entry.value.kept = false;
    }
    ownedTexts_.push_back(std::move(target));
    entry.value.path = &ownedTexts_.back();
    if (owned)
        usedFileNames_.Add(FileNamePart(ownedTexts_.back()));
    return ownedTexts_.back();
}

wxString SubdirBookPackager::CopyIntoFolder(const wxString& source, const wxString& fileName)
{
    // Only a plain name may be joined: "..", "." and names with NUL are
    // refused, whatever the book held.
    if (!IsSafeRelativeName(fileName) || fileName.find('/') != wxString::npos)
        return wxString();

    FileDescriptor in(open(source.utf8_str(), O_RDONLY | O_CLOEXEC));
    struct stat sourceInfo;
    if (in.Get() < 0 || fstat(in.Get(), &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode))
        return wxString();

    wxString name = fileName;
    wxString extension;
    const size_t dot = fileName.rfind('.');
    if (dot != wxString::npos && dot > 0) {
        name = fileName.substr(0, dot);
        extension = fileName.substr(dot);
    }

    for (int counter = 1; counter <= kMaxNameTries; ++counter) {
        const wxString candidate =
            counter == 1 ? fileName : wxString::Format("%s-%d%s", name, counter, extension);
        // SafeJoinPath answers "" for a name that is a link in the folder:
        // that name is taken.
        const wxString target = SafeJoinPath(pictureFolder_, candidate);
        if (target.empty())
            continue;
        const std::string targetBytes(target.utf8_str().data());
        FileDescriptor out(open(targetBytes.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (out.Get() < 0) {
            if (errno == EEXIST)
                continue;
            return wxString();
        }
        const struct timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
        const bool copied = CopyBytes(in.Get(), out.Get()) && futimens(out.Get(), times) == 0;
        if (!out.Close() || !copied) {
            unlink(targetBytes.c_str());
            return wxString();
        }
        return target;
    }
    return wxString();
}

void SubdirBookPackager::Finish()
{
    const std::string folder(pictureFolder_.utf8_str().data());
    std::string path = folder + '/';
    const size_t folderLength = path.size();
    // Names are decoded into one buffer, not into a new string each.
    const wxMBConvUTF8 utf8;
    std::vector<wchar_t> wide;
    // The listing may come from the file-status memory when the folder has
    // not changed since it was read; what is to go is removed once the
    // listing is let go.
    std::vector<std::string> unused;
    FileStatusScope::ListFolder(folder, [&](const char* bytes, unsigned char type) {
        if (bytes[0] == '\0' || bytes[0] == '.')
            return;
        // The listing mostly tells the kind of entry already; only where it
        // does not is the entry itself asked. Links are never followed.
        if (type == DT_UNKNOWN) {
            path.resize(folderLength);
            path += bytes;
            struct stat info;
            if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
                return;
        } else if (type != DT_REG) {
            return;
        }
        size_t length = 0;
        unsigned char high = 0;
        for (; bytes[length] != '\0'; ++length)
            high |= static_cast<unsigned char>(bytes[length]);
        // Most names are ASCII: they are looked up as they are.
        if (high < 0x80) {
            const std::string_view ascii(bytes, length);
            const bool backup = ascii.size() >= 3 && ascii.substr(ascii.size() - 3) == ".vl";
            if (!backup && !usedFileNames_.ContainsAscii(ascii))
                unused.emplace_back(bytes, length);
            return;
        }
        // A name that is no UTF-8 reads as empty, as the toolkit's decoding
        // makes it.
        wide.resize(length + 1);
        const size_t decoded = utf8.ToWChar(wide.data(), wide.size(), bytes, length);
        const std::wstring_view name =
            decoded == wxCONV_FAILED ? std::wstring_view() : std::wstring_view(wide.data(), decoded);
        if (!EndsWith(name, L".vl") && !usedFileNames_.Contains(name))
            unused.emplace_back(bytes);
    });
    for (const std::string& name : unused) {
        path.resize(folderLength);
        path += name;
        unlink(path.c_str());
    }
}
