#include "updater/UpdateRun.h"

#include "foundation/FileErrorTexts.h"
#include "foundation/PlatformNames.h"
#include "foundation/SafeFileWriter.h"
#include "foundation/TempFile.h"
#include "foundation/UTF8.h"
#include "foundation/XMLWriter.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/FolderLock.h"
#include "foundation/platform/Paths.h"
#include "foundation/platform/RunFolder.h"
#include "foundation/platform/TempFolder.h"
#include "transfer/FileDownload.h"
#include "transfer/TransferSetup.h"
#include "transfer/Url.h"
#include "resources/ResourceStore.h"
#include "resources/UpdateList.h"
#include "updater/InstallationTidy.h"

#include <wx/ffile.h>

#include <cerrno>

const wxEventTypeTag<wxCommandEvent> EVT_UPDATE_PROGRESS(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> EVT_UPDATE_FINISHED(wxNewEventType());

namespace {

const wxString kDownloadPrefix = "vlu";
// The folder of a run's downloads in the temporary folder: a run killed
// midway leaves it, and the next run removes it.
const wxString kDownloadFolderPrefix = "vellora-updater-";
constexpr unsigned kDownloadTimeoutSeconds = 30;
unsigned timeLimitForTesting = 0;

wxString WithoutTrailingSlash(wxString folder)
{
    if (folder.length() > 1 && folder.EndsWith("/"))
        folder.RemoveLast();
    return folder;
}

wxString InstalledListPath(const wxString& installDir)
{
    return wxString::FromUTF8(ResolvePath(
        ToUTF8(installDir), ToUTF8(ResourceStore::GetFileName(ResourceStore::kUpdateListFile))));
}

uint32_t ClientId()
{
    const Mandant* mandant = ResourceStore::GetMandant();
    return mandant ? mandant->GetId() : 0;
}

wxString InstalledListFailureText(int error, const wxString& installDir)
{
    wxString cause = WriteFailureText(error, WithoutTrailingSlash(installDir));
    if (cause.empty())
        cause = wxString::Format(L"Die Datei %s kann nicht gespeichert werden.",
                                 InstalledListPath(installDir));
    return cause + L"\r\nDie Dateien des Updates sind installiert, aber die Liste der "
                   L"installierten Dateien konnte nicht gespeichert werden: Das Update ist "
                   L"nicht abgeschlossen.";
}

// Copies the file at `source` to `target` through a safe save with `mode`.
// On failure `*error` is the errno of the write into the installation
// (ENOSPC, EROFS, ...), or 0 when the download could not be read.
bool InstallFile(const wxString& source, const wxString& target, int mode, int* error)
{
    *error = 0;
    wxFFile in(source, "rb");
    if (!in.IsOpened())
        return false;
    SafeFileWriter writer(target);
    writer.SetFileMode(mode);
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        size_t got = in.Read(buffer.data(), buffer.size());
        if (got > 0 && !writer.Write(buffer.data(), got)) {
            *error = writer.GetErrorNumber();
            return false;
        }
        if (got < buffer.size()) {
            if (in.Error())
                return false;
            break;
        }
    }
    if (!writer.Commit()) {
        *error = writer.GetErrorNumber();
        return false;
    }
    return true;
}

} // namespace

UpdateRun::UpdateRun(const wxString& installDir, UpdateRunListener* listener)
    : installDir_(installDir), listener_(listener)
{
    Bind(EVT_UPDATE_PROGRESS, &UpdateRun::OnDownloadProgress, this);
    Bind(EVT_UPDATE_FINISHED, &UpdateRun::OnDownloadFinished, this);
}

UpdateRun::~UpdateRun()
{
    StopDownload();
}

void UpdateRun::RemoveAbandonedDownloads()
{
    RunFolder::RemoveLeftovers(kDownloadFolderPrefix);
}

void UpdateRun::SetTimeLimitForTesting(unsigned seconds)
{
    timeLimitForTesting = seconds;
}

bool UpdateRun::Start(const wxString& listFile)
{
    if (state_ != kIdle)
        return false;
    listFile_ = listFile;
    state_ = kStarted;
    // From the event loop, so that whoever shows the run is seen first.
    CallAfter(&UpdateRun::Step);
    return true;
}

void UpdateRun::Cancel()
{
    if (!IsRunning())
        return;
    StopDownload();
    End(UpdateResult::kCancelled, wxString());
}

void UpdateRun::Step()
{
    if (state_ == kStarted)
        Prepare();
    else if (state_ == kNextFile)
        NextFile();
}

void UpdateRun::Prepare()
{
    // Each list is read once: the tidy and the run take the same entries.
    const uint32_t id = ClientId();
    installedEntry_ = ReadUpdateEntry(InstalledListPath(installDir_), id);
    newEntry_ = ReadUpdateEntry(listFile_, id);
    // Two runs of one installation take turns: only a run alone tidies what
    // a killed run left, which another's files in the making would look
    // like.
    lock_ = std::make_unique<FolderLock>(installDir_);
    if (lock_->TryExclusive()) {
        RemoveAbandonedDownloads();
        TidyInstallation(installDir_, {installedEntry_.get(), newEntry_.get()});
    }
    lock_->Share();
    if (!newEntry_) {
        End(UpdateResult::kNoEntry, "Keine Updates gefunden.");
        return;
    }
    // Everything is judged before anything is fetched or made: a place no
    // file can take fails here, not after the files before it replaced the
    // installed ones.
    const Mandant* mandant = ResourceStore::GetMandant();
    const wxString configured = mandant ? mandant->GetUpdateURL() : wxString();
    checks_ = CheckUpdateFiles(*newEntry_, installedEntry_.get(), installDir_,
                               [&configured](const wxString& src) {
                                   return IsAllowedSource(src, configured);
                               });
    if (HasRefusedTarget(checks_)) {
        Fail("update-checkfail");
        return;
    }
    if (HasRefusedSource(checks_)) {
        Fail("update-netfail");
        return;
    }
    resultEntry_ = std::make_unique<UpdateData>(id, GetCurrentPlatform(), false);
    current_ = 0;
    state_ = kNextFile;
    NextFile();
}

void UpdateRun::NextFile()
{
    const UpdateFileList& files = newEntry_->GetFiles();
    while (current_ < files.size() && checks_[current_].state == UpdateFileState::kCurrent)
        KeepInstalledFile(*files[current_++]);
    if (current_ < files.size()) {
        listener_->OnFilesDone(current_, unsigned(files.size()));
        StartDownload(*files[current_]);
        return;
    }
    if (!fetched_) {
        // "update.xml" already lists every file in place: it stays as it is.
        End(UpdateResult::kNothingToDo, "Keine Updates gefunden!");
        return;
    }
    WriteResult();
}

void UpdateRun::KeepInstalledFile(const UpdateFile& file)
{
    resultEntry_->AddFile(std::make_unique<UpdateFile>(file.GetDst(), file.GetDst(), file.GetMD5(),
                                                       file.GetSize(), file.IsExecutable()));
}

void UpdateRun::StartDownload(const UpdateFile& file)
{
    state_ = kDownloading;
    if (!downloads_) {
        int error = 0;
        downloads_ = RunFolder::Create(kDownloadFolderPrefix, &error);
        if (!downloads_) {
            FailInTempFolder(error);
            return;
        }
    }
    tempFile_ = std::make_unique<TempFile>(kDownloadPrefix, downloads_->GetPath());
    download_ = CreateFileDownload(Url(file.GetSrc()), wxString(), wxString());
    download_->SetTimeout(kDownloadTimeoutSeconds);
    // The list declares the size: a byte beyond it fails the file at once,
    // and a trickle fails once a sound server would have sent it all.
    download_->SetSizeLimit(file.GetSize());
    download_->SetTimeLimit(timeLimitForTesting != 0 ? timeLimitForTesting
                                                     : DownloadTimeLimitFor(file.GetSize()));
    if (tempFile_->GetPath().empty() ||
        !download_->StartDownload(tempFile_->GetPath(), this, EVT_UPDATE_FINISHED,
                                  EVT_UPDATE_PROGRESS, 100)) {
        StopDownload();
        Fail("update-netfail");
    }
}

void UpdateRun::StopDownload()
{
    if (download_) {
        download_->Cancel();
        download_.reset();
    }
    tempFile_.reset();
}

void UpdateRun::OnDownloadProgress(wxCommandEvent& event)
{
    if (state_ == kDownloading)
        listener_->OnDownloadProgress(newEntry_->GetFiles()[current_]->GetDst(), event.GetInt());
}

void UpdateRun::OnDownloadFinished(wxCommandEvent& event)
{
    if (state_ != kDownloading || !download_)
        return; // a cancelled download's late event
    download_->Wait();
    const int localError = download_->GetLocalError();
    download_.reset();
    if (event.GetInt() == 0) {
        tempFile_.reset();
        FailInTempFolder(localError);
        return;
    }
    wxString failure;
    const bool installed = InstallDownload(&failure);
    tempFile_.reset();
    if (!installed) {
        if (!failure.empty())
            End(UpdateResult::kFailed, failure);
        else
            Fail("update-checkfail");
        return;
    }
    fetched_ = true;
    KeepInstalledFile(*newEntry_->GetFiles()[current_]);
    ++current_;
    state_ = kNextFile;
    CallAfter(&UpdateRun::Step);
}

bool UpdateRun::InstallDownload(wxString* failure)
{
    const UpdateFile& file = *newEntry_->GetFiles()[current_];
    if (!tempFile_ || !file.CheckFile(tempFile_->GetPath()))
        return false;
    const wxString& target = checks_[current_].target;
    // The file is sound from here on: what fails is the installation's
    // disk, and the customer is told so, with the folder.
    const wxString folder = target.BeforeLast('/');
    int error = 0;
    std::string refusedIn = ToUTF8(folder);
    if (!MakeFolders(ToUTF8(folder), 0755, &error, &refusedIn) ||
        !InstallFile(tempFile_->GetPath(), target, file.IsExecutable() ? 0755 : 0644, &error)) {
        *failure = WriteFailureText(error, wxString::FromUTF8(refusedIn));
        if (failure->empty())
            *failure =
                wxString::Format(L"Die Datei %s des Updates konnte nicht installiert werden.", target);
        return false;
    }
    return true;
}

void UpdateRun::WriteResult()
{
    int error = 0;
    if (WriteInstalledList(*resultEntry_, installDir_, &error))
        End(UpdateResult::kComplete, wxString());
    else
        // Every file is in place, but the installation does not know it:
        // the update is not complete, and the customer is told why.
        End(UpdateResult::kFailed, InstalledListFailureText(error, installDir_));
}

void UpdateRun::Fail(const char* key)
{
    End(UpdateResult::kFailed, ResourceStore::GetString(key));
}

void UpdateRun::FailInTempFolder(int error)
{
    // A temporary folder that is full, read-only or closed to us is no
    // broken connection: it is said with the folder.
    const wxString text =
        WriteFailureText(error, WithoutTrailingSlash(wxString::FromUTF8(GetTempDirectory())));
    if (!text.empty())
        End(UpdateResult::kFailed, text);
    else
        Fail("update-netfail");
}

void UpdateRun::End(UpdateResult result, const wxString& message)
{
    state_ = kEnded;
    StopDownload();
    downloads_.reset();
    lock_.reset();
    // The list is handed over to be installed once, whatever came of it.
    RemoveFile(ToUTF8(listFile_));
    listener_->OnRunEnded(result, message);
}

bool UpdateRun::WriteInstalledList(const UpdateData& entry, const wxString& installDir, int* error)
{
    SafeFileWriter file(InstalledListPath(installDir));
    bool ok = file.IsOk();
    if (ok) {
        XMLWriter writer(file.GetStream());
        const wxString ns = GetUpdateListNamespace();
        const XMLAttribute attributes[] = {{L"xmlns", ns.wc_str()}, {nullptr, nullptr}};
        writer.StartElement(L"Updates", attributes);
        ok = entry.WriteXML(writer);
        writer.EndElement(L"Updates");
    }
    ok = ok && file.IsOk() && file.Commit();
    if (error)
        *error = ok ? 0 : file.GetErrorNumber();
    return ok;
}
