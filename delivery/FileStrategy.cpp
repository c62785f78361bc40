#include "delivery/FileStrategy.h"

#include "foundation/FileErrorTexts.h"
#include "foundation/SafeFileWriter.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/WorkFileNames.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>


#include <cerrno>
#include <vector>

namespace {

// What a run's claim in the folder ends with.
constexpr char kClaimSuffix[] = ".auftrag";

// Copies `source` into `out`, a writer for the new file `target`: false
// when a file of that name exists or any step fails; `error` gets the errno
// of a failed write into the folder (0 for any other failure). Nothing is
// committed.
bool CopyInto(const wxString& source, const wxString& target, SafeFileWriter& out, int* error)
{
    *error = 0;
    wxLogNull quiet;
    // Found out before the whole file goes to a slow stick; the commit
    // checks again and never replaces a file that came meanwhile.
    if (GetEntryInfo(ToUTF8(target)).kind != FileKind::kNone)
        return false;
    wxFile in;
    if (!in.Open(source))
        return false;
    std::vector<char> buffer(256 * 1024);
    bool copied = out.IsOk();
    while (copied) {
        const ssize_t got = in.Read(buffer.data(), buffer.size());
        if (got == wxInvalidOffset)
            return false;
        if (got == 0)
            break;
        copied = out.Write(buffer.data(), static_cast<size_t>(got));
    }
    if (!copied)
        *error = out.GetErrorNumber();
    return copied;
}

// Commits `out` as a new file; false with the errno in `error`.
bool CommitNew(SafeFileWriter& out, int* error)
{
    if (out.CommitNew())
        return true;
    *error = out.GetErrorNumber();
    return false;
}

// Whether `name` is one of the run's names: "<run>-..." or a hidden work
// file of such a name.
bool IsRunFileName(const std::string& name, const std::string& run)
{
    const std::string start = run + "-";
    if (name.compare(0, start.size(), start) == 0)
        return true;
    const std::string owner = GetWorkFileNameOwner(name, "");
    return !owner.empty() && owner.compare(0, start.size(), start) == 0;
}

} // namespace

FileStrategy::FileStrategy(const wxString& targetFolder, const wxString& runName)
    : targetFolder_(targetFolder), runName_(runName)
{
}

FileStrategy::~FileStrategy() = default;

int FileStrategy::PrepareFile()
{
    return kTransferReady;
}

wxString FileStrategy::GetStatusText() const
{
    return wxString::Format("Schreibe Datei %u von %u", current_ + 1, GetFileCount());
}

bool FileStrategy::Claim(int* error)
{
    if (claim_.IsOpen())
        return true;
    std::string folder = ToUTF8(targetFolder_);
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    const std::string run =
        ToUTF8(runName_.empty() ? GetEntry(0)->destination : runName_);
    for (int attempt = 0; attempt < 16 && !claim_.IsOpen(); ++attempt) {
        claimPath_ = folder + MakeWorkFileName(run, kClaimSuffix);
        claim_ = FileDescriptor(CreateLockedFile(claimPath_, 0600, false));
        if (!claim_.IsOpen() && errno != EEXIST)
            break;
    }
    if (!claim_.IsOpen()) {
        *error = errno;
        claimPath_.clear();
        return false;
    }
    // On the disk before any file of the run: a run's files never stand
    // there without the name that proves them.
    SyncFolder(folder);
    return true;
}

void FileStrategy::Unclaim()
{
    if (!claim_.IsOpen())
        return;
    RemoveFile(claimPath_);
    claim_.Close();
    SyncFolder(ToUTF8(targetFolder_));
    claimPath_.clear();
}

int FileStrategy::StartFile(wxEvtHandler* handler, wxEventType finishedType, wxEventType,
                            unsigned)
{
    const FileEntry* entry = GetEntry(current_);
    if (!entry) {
        errors_.Add(wxString::FromUTF8("Ungültiger Zustand."));
        return kTransferFailed;
    }
    const wxString target = wxFileName(targetFolder_, entry->destination).GetFullPath();
    const bool last = current_ + 1 == GetFileCount();
    int error = 0;
    bool copied;
    if (current_ == 0) {
        // What killed runs left here goes before this run makes its own.
        RemoveAbandonedOrders(targetFolder_);
        copied = Claim(&error);
    } else {
        copied = true;
    }
    if (copied && current_ == 0 && !last) {
        // The order document: its bytes now, its name last.
        first_ = std::make_unique<SafeFileWriter>(target);
        firstTarget_ = target;
        copied = CopyInto(entry->source, target, *first_, &error);
        if (!copied)
            first_.reset();
    } else if (copied) {
        SafeFileWriter out(target);
        copied = CopyInto(entry->source, target, out, &error) && CommitNew(out, &error);
        if (copied)
            delivered_.push_back(target);
        if (copied && last && first_) {
            copied = CommitNew(*first_, &error);
            first_.reset();
            if (copied)
                delivered_.push_back(firstTarget_);
        }
        if (copied && last)
            Unclaim();
    }
    if (!copied) {
        const wxString cause = WriteFailureText(error, targetFolder_);
        errors_.Add(cause.empty() ? wxString(L"Fehler beim Kopieren der Datei.") : cause);
    }
    PostFinished(handler, finishedType, copied);
    return kTransferReady;
}

bool FileStrategy::Cancel()
{
    return false;
}

void FileStrategy::RemoveDelivered()
{
    first_.reset();
    // The document first: what is left never looks like a whole order.
    for (auto path = delivered_.rbegin(); path != delivered_.rend(); ++path)
        RemoveFile(ToUTF8(*path));
    delivered_.clear();
    Unclaim();
}

void FileStrategy::RemoveAbandonedOrders(const wxString& folder)
{
    std::string path = ToUTF8(folder);
    if (path.empty() || path.back() != '/')
        path += '/';
    std::vector<FolderEntry> entries;
    if (!ListFolder(path, &entries))
        return;
    for (const FolderEntry& claimEntry : entries) {
        const std::string run = GetWorkFileNameOwner(claimEntry.name, kClaimSuffix);
        if (run.empty() || claimEntry.kind != FileKind::kRegular)
            continue;
        // A run that lives holds its claim.
        const FileDescriptor claim(LockFileIfUnclaimed(path + claimEntry.name));
        if (!claim.IsOpen())
            continue;
        // The document takes its name after every other file: with it
        // there the order is whole (a run killed before it let go of its
        // claim), and only the run's hidden work files go.
        const bool whole = GetEntryInfo(path + run + "-0.dat").kind == FileKind::kRegular;
        for (const FolderEntry& entry : entries) {
            if (entry.kind == FileKind::kRegular && IsRunFileName(entry.name, run) &&
                (!whole || entry.name[0] == '.'))
                RemoveFile(path + entry.name);
        }
        SyncFolder(path);
        RemoveFile(path + claimEntry.name);
    }
}
