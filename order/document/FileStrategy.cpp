#include "order/document/FileStrategy.h"

#include "foundation/FileErrorTexts.h"
#include "foundation/SafeFileWriter.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cerrno>
#include <vector>

namespace {

// Copies `source` to the new file `target` through a temporary file beside
// it: false when a file of that name exists or any step fails, and then
// nothing stays behind; `error` gets the errno of a failed write into the
// folder (0 for any other failure).
bool CopyToNewFile(const wxString& source, const wxString& target, int* error)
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
    SafeFileWriter out(target);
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
    copied = copied && out.CommitNew();
    if (!copied)
        *error = out.GetErrorNumber();
    return copied;
}

} // namespace

FileStrategy::FileStrategy(const wxString& targetFolder) : targetFolder_(targetFolder) {}

int FileStrategy::PrepareFile()
{
    return kTransferReady;
}

wxString FileStrategy::GetStatusText() const
{
    return wxString::Format("Schreibe Datei %u von %u", current_ + 1, GetFileCount());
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
    int error = 0;
    const bool copied = CopyToNewFile(entry->source, target, &error);
    if (copied) {
        delivered_.push_back(target);
    } else {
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
    for (const wxString& path : delivered_)
        RemoveFile(ToUTF8(path));
    delivered_.clear();
}
