#include "model/SubdirBookPackager.h"

#include "foundation/PlatformHelpers.h"
#include "foundation/SafePath.h"
#include "model/PicturePaths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

bool EndsWith(const wxString& text, const wxString& end)
{
    return text.length() >= end.length() && text.compare(text.length() - end.length(),
                                                         end.length(), end) == 0;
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
}

bool SubdirBookPackager::IsInPictureFolder(const wxString& path) const
{
    // The same as GetPictureFolder(path) == pictureFolder_ for a path that is
    // not a Windows one, without making the folder's text.
    const size_t separator = path.rfind('/');
    if (separator == wxString::npos)
        return pictureFolder_.empty();
    return separator == pictureFolder_.length() && path.compare(0, separator, pictureFolder_) == 0;
}

wxString SubdirBookPackager::AddImage(const wxString& filePath, const wxString& displayName,
                                      bool)
{
    // Most books show a picture once: one look-up finds it or makes its slot.
    wxString& stored = storedByDisplayName_[displayName];
    if (!stored.empty())
        return stored;

    // An empty display name would leave the file unprotected in Finish.
    const bool owned = !displayName.empty() || !filePath.empty();
    if (!IsWindowsPicturePath(filePath) && IsInPictureFolder(filePath)) {
        stored = filePath;
        if (owned)
            usedFileNames_.insert(GetPictureFileName(filePath));
        return filePath;
    }

    const wxString target = CopyIntoFolder(filePath, GetPictureFileName(filePath));
    if (target.empty()) {
        GetErrors().Add(wxString::FromUTF8("Bild kann nicht kopiert werden."));
        return filePath;
    }
    stored = target;
    if (owned)
        usedFileNames_.insert(GetPictureFileName(target));
    return target;
}

wxString SubdirBookPackager::CopyIntoFolder(const wxString& source, const wxString& fileName)
{
    // Only a plain name may be joined: "..", "." and names with NUL are
    // refused, whatever the book held.
    if (!IsSafeRelativeName(fileName) || fileName.find('/') != wxString::npos)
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
        switch (CopyFileExclusive(source, target)) {
        case ExclusiveCopy::kCopied: return target;
        case ExclusiveCopy::kTargetTaken: continue;
        case ExclusiveCopy::kFailed: return wxString();
        }
    }
    return wxString();
}

void SubdirBookPackager::Finish()
{
    const std::string folder(pictureFolder_.utf8_str().data());
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr)
        return;
    std::string path = folder + '/';
    const size_t folderLength = path.size();
    std::vector<std::string> unused;
    while (const dirent* entry = readdir(directory)) {
        const char* bytes = entry->d_name;
        if (bytes[0] == '\0' || bytes[0] == '.')
            continue;
        // The listing mostly tells the kind of entry already; only where it
        // does not is the entry itself asked. Links are never followed.
        if (entry->d_type == DT_UNKNOWN) {
            path.resize(folderLength);
            path += bytes;
            struct stat info;
            if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
                continue;
        } else if (entry->d_type != DT_REG) {
            continue;
        }
        // Compared as the texts the book records (a name that is no UTF-8
        // decodes to an empty text).
        const wxString name = wxString::FromUTF8(bytes);
        if (!EndsWith(name, ".vl") && usedFileNames_.count(name) == 0)
            unused.emplace_back(bytes);
    }
    closedir(directory);
    for (const std::string& name : unused) {
        path.resize(folderLength);
        path += name;
        unlink(path.c_str());
    }
}
