#include "model/SubdirBookPackager.h"

#include "foundation/FileErrorTexts.h"
#include "foundation/SAXParser.h"
#include "foundation/SafePath.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileCopy.h"
#include "foundation/platform/FileSystem.h"
#include "model/PicturePaths.h"

#include <wx/file.h>
#include <wx/wfstream.h>

#include <algorithm>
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

// The file names of the pictures a book file names: the "file" of its photos
// and backgrounds, and the pictures of the older "custom:" background form.
// Names only: a book moved with its folder, or written on Windows, names its
// copies by paths that lead elsewhere, but their names are those in the
// folder.
class PictureNames : public SAXParser {
public:
    std::unordered_set<std::wstring> names;

protected:
    void StartElement(const wxString& name, const wxArrayString& attributes) override
    {
        const bool picture = name == L"ImageElement" || name == L"BackgroundElement";
        for (size_t i = 0; i + 1 < attributes.size(); i += 2) {
            const wxString& key = attributes[i];
            const wxString& value = attributes[i + 1];
            if (picture && key == L"file") {
                Add(value);
            } else if (key == L"background" && value.StartsWith(L"custom:")) {
                const size_t colon = value.find(':', 7);
                if (colon != wxString::npos)
                    Add(value.substr(colon + 1));
            }
        }
    }

private:
    void Add(const wxString& path)
    {
        if (!path.empty())
            names.insert(GetPictureFileName(path).ToStdWstring());
    }
};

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

    // Once a copy failed the save fails: the rest is neither copied nor
    // reported again (a full disk would give a line per picture).
    if (copyFailed_)
        return filePath;
    int error = 0;
    const wxString target = CopyIntoFolder(filePath, GetPictureFileName(filePath), &error);
    if (target.empty()) {
        copyFailed_ = true;
        wxString text = WriteFailureText(error, pictureFolder_);
        if (text.empty())
            text = wxString::FromUTF8("Bild kann nicht kopiert werden.");
        GetErrors().Add(text);
        return filePath;
    }
    copies_.emplace_back(target.utf8_str().data());
    stored = target;
    if (owned)
        usedFileNames_.insert(GetPictureFileName(target));
    return target;
}

wxString SubdirBookPackager::CopyIntoFolder(const wxString& source, const wxString& fileName,
                                            int* error)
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
        switch (CopyFileExclusive(ToUTF8(source), ToUTF8(target), error)) {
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
    std::vector<FolderEntry> entries;
    if (!ListFolder(folder, &entries))
        return;
    std::string path = folder + '/';
    const size_t folderLength = path.size();
    std::vector<std::string> unused;
    std::vector<std::string> unfinished;
    for (const FolderEntry& entry : entries) {
        // Links are never followed.
        if (entry.kind != FileKind::kRegular)
            continue;
        const char* bytes = entry.name.c_str();
        if (bytes[0] == '.') {
            if (IsUnfinishedCopyName(bytes))
                unfinished.push_back(entry.name);
            continue;
        }
        // Compared as the texts the book records (a name that is no UTF-8
        // decodes to an empty text).
        const wxString name = wxString::FromUTF8(bytes);
        if (!EndsWith(name, ".vl") && usedFileNames_.count(name) == 0)
            unused.push_back(entry.name);
    }

    // The backup is read only when there is something to delete: the
    // pictures it shows stay, so that it opens whole. A backup that is
    // there but cannot be read (damaged, no permission) keeps everything.
    const std::string backupBytes(backupPath_.utf8_str().data());
    if (!unused.empty() && !backupBytes.empty() &&
        GetEntryInfo(backupBytes).kind != FileKind::kNone) {
        // Opened without the toolkit, which would log a failure on this
        // worker thread for the user to see.
        wxFile file(OpenRegularFileForReading(backupBytes.c_str()));
        wxFileInputStream stream(file);
        PictureNames backup;
        if (!file.IsOpened() || !backup.Parse(stream)) {
            unused.clear();
        } else {
            unused.erase(std::remove_if(unused.begin(), unused.end(),
                                        [&backup](const std::string& name) {
                                            return backup.names.count(
                                                       wxString::FromUTF8(name).ToStdWstring()) != 0;
                                        }),
                         unused.end());
        }
    }
    for (const std::vector<std::string>* names : {&unused, &unfinished}) {
        for (const std::string& name : *names) {
            path.resize(folderLength);
            path += name;
            RemoveFile(path);
        }
    }
}

bool SubdirBookPackager::SyncToDisk()
{
    if (copies_.empty())
        return true;
    int error = 0;
    // The copies, then their names: a book whose copies' names a power cut
    // could take back would name pictures that are not there.
    if (!SyncFiles(copies_, &error) ||
        !SyncFolder(std::string(pictureFolder_.utf8_str().data()), &error)) {
        wxString text = WriteFailureText(error, pictureFolder_);
        if (text.empty())
            text = wxString::FromUTF8("Bild kann nicht kopiert werden.");
        GetErrors().Add(text);
        return false;
    }
    return true;
}

void SubdirBookPackager::Abandon()
{
    for (const std::string& copy : copies_)
        RemoveFile(copy);
    copies_.clear();
}
