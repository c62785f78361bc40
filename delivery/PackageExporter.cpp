#include "delivery/PackageExporter.h"

#include "foundation/ProgressMonitor.h"
#include "foundation/TempFile.h"
#include "foundation/UTF8.h"
#include "foundation/WorkerPool.h"
#include "foundation/XMLWriter.h"
#include "foundation/ZipHelpers.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/TempFolder.h"
#include "model/Book.h"
#include "model/TransferBookPackager.h"

#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <string>

namespace {

constexpr int kCompressionLevel = 6;

// Pictures up to this size are packed ahead in memory, at most two for
// each worker at a time, from the exporter's first step on (a run of
// several exporters packs for one at a time); a larger one is added in its
// step.
constexpr uint64_t kPackedMaxSize = 16ull << 20;
constexpr int kPackedPerWorker = 2;

// From this size on a file goes in as a Zip64 entry. The toolkit's writer
// switches to the Zip64 form by itself only for the directory of a large
// archive, not for an entry whose size it learns at its end; the margin
// leaves room for deflate's small growth of data that does not compress.
constexpr uint64_t kZip64EntrySize = 0xFFFFFFFFull - (16ull << 20);

// A new file with an unpredictable name in `folder` (empty: the temporary
// folder), created exclusively with mode 0600 and opened for writing; null
// when none could be made. The file stays when the stream is closed.
std::unique_ptr<wxFileOutputStream> CreatePackageFile(const wxString& folder, wxString& path)
{
    const wxString base = folder.empty() ? wxString::FromUTF8(GetTempDirectory()) : folder;
    std::string created;
    const int fd = CreateUniqueFile(ToUTF8(base + L"vlt"), &created);
    if (fd < 0)
        return nullptr;
    path = wxString::FromUTF8(created);
    return std::make_unique<wxFileOutputStream>(fd); // owns fd
}

} // namespace

PackageExporter::PackageExporter(Book* book, const wxString& creatorName,
                                 const wxString& creatorVersion)
    : Exporter(book),
      creatorName_(creatorName),
      creatorVersion_(creatorVersion),
      packager_(std::make_unique<TransferBookPackager>(creatorName, creatorVersion))
{
}

PackageExporter::~PackageExporter()
{
    CloseStreams();
}

int PackageExporter::GetStepCount()
{
    return int(packager_->GetPictureCount()) + 1;
}

bool PackageExporter::DoPrepare(ProgressMonitor* monitor)
{
    packager_ = std::make_unique<TransferBookPackager>(creatorName_, creatorVersion_);
    packager_->SetProgressMonitor(monitor);
    packager_->SetTempFolder(tempFolder_);
    bookData_ = std::make_unique<TempFile>(L"vlt", tempFolder_);
    wxLogNull quiet;
    std::unique_ptr<wxFileOutputStream> file;
    if (!bookData_->GetPath().empty())
        file = std::make_unique<wxFileOutputStream>(bookData_->GetPath());
    if (GetBook() == nullptr || !file || !file->IsOk()) {
        AddError(L"1001 Fehler beim Schreiben der Bestelldaten.");
        return false;
    }
    bool saved;
    {
        XMLWriter writer(*file);
        saved = GetBook()->Save(writer, *packager_);
    } // the writer hands its last bytes over here
    const bool written = file->IsOk();
    const bool closed = file->Close();
    packager_->SetProgressMonitor(nullptr);
    if (!saved || !written || !closed || packager_->GetErrors().HasErrors()) {
        for (const wxString& message : packager_->GetErrors())
            AddError(message);
        return false;
    }
    if (monitor != nullptr)
        monitor->SetMessage(L"Bestellung wird vorbereitet");
    return true;
}

bool PackageExporter::DoBegin()
{
    wxString path;
    fileStream_ = CreatePackageFile(tempFolder_, path);
    if (!fileStream_ || !fileStream_->IsOk()) {
        fileStream_.reset();
        AddError(L"1002 Kann Ausgabedatei nicht öffnen.");
        return false;
    }
    AddOutputFile(path);
    zipStream_ = std::make_unique<wxZipOutputStream>(*fileStream_, kCompressionLevel, wxConvUTF8);
    packed_.clear();
    firstPacked_ = 0;
    return true;
}

bool PackageExporter::ExportStep()
{
    const int step = GetState();
    if (step == 0) {
        PackAhead(); // while the book data goes in
        return AddBookData();
    }
    if (AddPicture(unsigned(step - 1)))
        return true;
    AddError(wxString::Format(L"1007 Fehler beim Hinzufügen eines Bildes (%i).", step));
    return false;
}

bool PackageExporter::AddBookData()
{
    const bool data = AddEntry(bookData_->GetPath(), L"book.dat");
    if (!data)
        AddError(L"1005 Fehler beim Hinzufügen der Bestelldaten (0).");
    const wxString& bookFile = GetBook()->GetPath();
    if (bookFile.empty())
        return data;
    if (data && AddEntry(bookFile, L"book.vl.orig"))
        return true;
    AddError(L"1006 Fehler beim Hinzufügen der Bestelldaten (0).");
    return false;
}

bool PackageExporter::AddPicture(unsigned picture)
{
    std::string packed;
    if (picture == firstPacked_ && !packed_.empty()) {
        packed = packed_.front().get();
        packed_.pop_front();
        ++firstPacked_;
        PackAhead();
        if (packed_.empty())
            packers_.reset(); // the last one: its threads end
    }
    if (!packed.empty())
        return AddPackedEntry(*zipStream_, packed);
    // Not packed (too large, or it could not be read): added here, which
    // also tells whether it can be added at all. The path is the one the
    // book refers to: only read, never joined.
    return AddEntry(packager_->GetPicture(picture), wxString::Format(L"image%u.img", picture));
}

void PackageExporter::PackAhead()
{
    const int threads = WorkerPool::GetThreadCount();
    const size_t limit = size_t(kPackedPerWorker * threads);
    const unsigned count = packager_->GetPictureCount();
    if (!packers_ && firstPacked_ + packed_.size() < count)
        packers_ = std::make_unique<WorkerPool>(threads);
    while (packed_.size() < limit && firstPacked_ + packed_.size() < count) {
        const unsigned picture = firstPacked_ + unsigned(packed_.size());
        auto job = std::make_shared<std::packaged_task<std::string()>>(
            [path = packager_->GetPicture(picture),
             name = wxString::Format(L"image%u.img", picture)] {
                return PackFileAsZipEntry(path, name, kCompressionLevel, kPackedMaxSize);
            });
        packed_.push_back(job->get_future());
        packers_->Add([job] { (*job)(); });
    }
}

bool PackageExporter::AddEntry(const wxString& path, const wxString& name)
{
    const FileInfo info = GetFileInfo(ToUTF8(path));
    if (info.kind != FileKind::kNone && info.size >= kZip64EntrySize)
        zipStream_->SetFormat(wxZIP_FORMAT_ZIP64);
    return AddFileToZip(*zipStream_, path, name);
}

bool PackageExporter::DoFinish()
{
    packers_.reset();
    packed_.clear();
    // Closing the zip writes its directory; only then can the file tell
    // whether every byte went out.
    bool ok = zipStream_->Close();
    zipStream_.reset();
    ok = fileStream_->IsOk() && ok;
    ok = fileStream_->Close() && ok;
    fileStream_.reset();
    if (!ok)
        AddError(L"1003 Fehler beim Schreiben in die Datei.");
    return ok;
}

void PackageExporter::DoAbort()
{
    CloseStreams();
}

void PackageExporter::CloseStreams()
{
    wxLogNull quiet;
    packers_.reset();
    packed_.clear();
    zipStream_.reset();
    fileStream_.reset();
}
