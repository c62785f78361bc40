#include "order/document/FileStrategy.h"

#include "foundation/SafeFileWriter.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <vector>

namespace {

// Copies `source` to the new file `target` through a temporary file beside
// it: false when a file of that name exists or any step fails, and then
// nothing stays behind.
bool CopyToNewFile(const wxString& source, const wxString& target)
{
    wxLogNull quiet;
    // Found out before the whole file goes to a slow stick; the commit
    // checks again and never replaces a file that came meanwhile.
    if (wxFileName::Exists(target, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
        return false;
    wxFile in;
    if (!in.Open(source))
        return false;
    SafeFileWriter out(target);
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        const ssize_t got = in.Read(buffer.data(), buffer.size());
        if (got == wxInvalidOffset)
            return false;
        if (got == 0)
            break;
        if (!out.Write(buffer.data(), static_cast<size_t>(got)))
            return false;
    }
    return out.CommitNew();
}

} // namespace

FileStrategy::FileStrategy(const wxString& targetFolder) : targetFolder(targetFolder) {}

int FileStrategy::PrepareFile()
{
    return kTransferReady;
}

wxString FileStrategy::GetStatusText() const
{
    return wxString::Format("Schreibe Datei %u von %u", current + 1, GetFileCount());
}

int FileStrategy::StartFile(wxEvtHandler* handler, wxEventType finishedType, wxEventType,
                            unsigned)
{
    const FileEntry* entry = GetEntry(current);
    if (!entry) {
        errors.Add(wxString::FromUTF8("Ungültiger Zustand."));
        return kTransferFailed;
    }
    const wxString target = wxFileName(targetFolder, entry->destination).GetFullPath();
    const bool copied = CopyToNewFile(entry->source, target);
    if (!copied)
        errors.Add("Fehler beim Kopieren der Datei.");
    PostFinished(handler, finishedType, copied);
    return kTransferReady;
}

bool FileStrategy::Cancel()
{
    return false;
}
