#include "foundation/ZipHelpers.h"

#include "foundation/SafeFileWriter.h"
#include "foundation/StreamHelpers.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"

#include <wx/datetime.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

namespace {

// Copies the open entry into `target`; `size` is the entry's uncompressed
// size, read once the data is through (a size that follows the data is known
// only then).
template <typename SizeOf>
bool CopyEntryTo(wxZipInputStream& zip, const wxString& target, SizeOf sizeOf)
{
    SafeFileWriter writer(target);
    if (!writer.IsOk())
        return false;
    const uint64_t copied = CopyStream(zip, writer.GetStream());
    // The zip stream checks the entry's CRC and length at its end and
    // reports a mismatch as a read error, even when the count looks right.
    if (zip.GetLastError() == wxSTREAM_READ_ERROR)
        return false;
    const wxFileOffset size = sizeOf();
    if (size < 0 || copied != static_cast<uint64_t>(size))
        return false;
    return writer.Commit();
}

} // namespace

bool AddFileToZip(wxZipOutputStream& zip, const wxString& path, const wxString& entryName)
{
    wxLogNull quiet;
    // A picture path may name a FIFO or a device: only a regular file is
    // read, and its open never waits.
    const int fd = OpenRegularFileForReading(path.utf8_str());
    if (fd < 0)
        return false;
    wxFileInputStream in(fd); // owns fd
    if (!in.IsOk())
        return false;
    const wxFileOffset length = in.GetLength();
    if (!zip.PutNextEntry(new wxZipEntry(entryName, wxDateTime::Now(), wxInvalidOffset)))
        return false;
    const uint64_t copied = CopyStream(in, zip);
    const bool readAll = in.GetLastError() != wxSTREAM_READ_ERROR;
    const bool closed = zip.CloseEntry();
    return readAll && closed && length >= 0 && copied == static_cast<uint64_t>(length);
}

std::string PackFileAsZipEntry(const wxString& path, const wxString& entryName, int level,
                               uint64_t maxSize)
{
    const FileInfo info = GetFileInfo(ToUTF8(path));
    if (info.kind == FileKind::kNone || info.size > maxSize)
        return std::string();
    wxMemoryOutputStream memory;
    {
        wxZipOutputStream zip(memory, level, wxConvUTF8);
        if (!AddFileToZip(zip, path, entryName) || !zip.Close())
            return std::string();
    }
    std::string packed(size_t(memory.GetLength()), '\0');
    memory.CopyTo(&packed[0], packed.size());
    return packed;
}

bool AddPackedEntry(wxZipOutputStream& zip, const std::string& packed)
{
    wxLogNull quiet;
    wxMemoryInputStream memory(packed.data(), packed.size());
    wxZipInputStream in(memory, wxConvUTF8);
    std::unique_ptr<wxZipEntry> entry(in.GetNextEntry());
    if (!entry)
        return false;
    return zip.CopyEntry(entry.release(), in) && in.GetLastError() != wxSTREAM_READ_ERROR;
}

bool ExtractZipEntry(wxZipInputStream& zip, const wxString& target)
{
    wxLogNull quiet;
    return CopyEntryTo(zip, target, [&zip] { return zip.GetLength(); });
}

bool ExtractZipEntry(wxZipInputStream& zip, wxZipEntry& entry, const wxString& target)
{
    wxLogNull quiet;
    if (!zip.OpenEntry(entry))
        return false;
    return CopyEntryTo(zip, target, [&entry] { return entry.GetSize(); });
}
