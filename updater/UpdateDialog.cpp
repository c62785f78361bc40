#include "updater/UpdateDialog.h"

#include "foundation/FileErrorTexts.h"
#include "foundation/MessageBox.h"
#include "foundation/PlatformNames.h"
#include "foundation/SafeFileWriter.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/RunFolder.h"
#include "foundation/platform/TempFolder.h"
#include "order/transfer/TransferSetup.h"
#include "order/transfer/Url.h"
#include "resources/ResourceStore.h"

#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cerrno>
#include <vector>

const wxEventTypeTag<wxCommandEvent> EVT_UPDATE_PROGRESS(wxNewEventType());
const wxEventTypeTag<wxCommandEvent> EVT_UPDATE_FINISHED(wxNewEventType());

namespace {

const wxString kDownloadPrefix = "vlu";
// The folder of a run's downloads in the temporary folder: a run killed
// midway leaves it, and the next run removes it.
const wxString kDownloadFolderPrefix = "vellora-updater-";
constexpr unsigned kDownloadTimeoutSeconds = 30;
unsigned timeLimitForTesting = 0;

// Makes `folder` with every missing folder above it (mode 0755). False,
// with the errno of the refusal and the folder that could not take the new
// one, when one cannot be made.
bool MakeFolders(const wxString& folder, int* error, wxString* where)
{
    if (GetFileInfo(ToUTF8(folder)).kind != FileKind::kNone)
        return true;
    const size_t separator = folder.rfind('/');
    if (separator != wxString::npos && separator > 0 &&
        !MakeFolders(folder.substr(0, separator), error, where))
        return false;
    int refusal = 0;
    if (MakeFolder(ToUTF8(folder), 0755, &refusal) || refusal == EEXIST)
        return true;
    *error = refusal;
    *where = separator == wxString::npos || separator == 0 ? wxString("/")
                                                           : folder.substr(0, separator);
    return false;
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

void RemoveAbandonedDownloads()
{
    RunFolder::RemoveLeftovers(kDownloadFolderPrefix);
}

void SetUpdateTimeLimitForTesting(unsigned seconds)
{
    timeLimitForTesting = seconds;
}

void ShowUpdaterMessage(const wxString& text)
{
    ShowMessageBox(text, "Vellora-Update", wxOK | wxICON_ERROR, nullptr);
}

UpdateDialog::UpdateDialog(const UpdateData* newEntry, const UpdateData* installedEntry,
                           const wxString& installDir, wxWindow* parent, wxWindowID id,
                           const wxString& title, const wxPoint& pos, const wxSize& size,
                           long style, const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name),
      newEntry_(newEntry),
      installedEntry_(installedEntry),
      installDir_(installDir)
{
    const Mandant* mandant = ResourceStore::GetMandant();
    resultEntry_ = std::make_unique<UpdateData>(mandant ? mandant->GetId() : 0,
                                                GetCurrentPlatform(), false);

    const int fileCount = static_cast<int>(newEntry->GetFiles().size());
    filesText_ = new wxStaticText(this, wxID_ANY, "0 Dateien aktualisiert");
    filesGauge_ = new wxGauge(this, wxID_ANY, fileCount > 0 ? fileCount : 1);
    downloadText_ = new wxStaticText(this, wxID_ANY, "0% heruntergeladen");
    downloadGauge_ = new wxGauge(this, wxID_ANY, 100);
    cancelButton_ = new wxButton(this, kCancelId, "Abbrechen");
    startButton_ = new wxButton(this, kStartId, "Update starten");

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(cancelButton_, 1);
    buttons->AddSpacer(4);
    buttons->Add(startButton_, 1);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(4);
    column->Add(new wxStaticText(this, wxID_ANY, "Update wird installiert"), 1, wxEXPAND);
    column->AddSpacer(4);
    column->Add(filesText_, 0, wxEXPAND);
    column->Add(filesGauge_, 0, wxEXPAND);
    column->AddSpacer(4);
    column->Add(downloadText_, 0, wxEXPAND);
    column->Add(downloadGauge_, 0, wxEXPAND);
    column->AddSpacer(8);
    column->Add(buttons, 0, wxEXPAND);
    column->AddSpacer(4);

    auto* margins = new wxBoxSizer(wxHORIZONTAL);
    margins->Add(column, 1, wxEXPAND | wxLEFT | wxRIGHT, 4);
    SetSizerAndFit(margins);

    SetEscapeId(kCancelId);
    startButton_->SetDefault();
    startButton_->SetFocus();

    Bind(wxEVT_BUTTON, &UpdateDialog::OnStart, this, kStartId);
    Bind(wxEVT_BUTTON, &UpdateDialog::OnCancelButton, this, kCancelId);
    Bind(wxEVT_CLOSE_WINDOW, &UpdateDialog::OnClose, this);
    Bind(EVT_UPDATE_PROGRESS, &UpdateDialog::OnDownloadProgress, this);
    Bind(EVT_UPDATE_FINISHED, &UpdateDialog::OnDownloadFinished, this);
}

UpdateDialog::~UpdateDialog()
{
    StopDownload();
}

const UpdateFile* UpdateDialog::NextFile()
{
    const UpdateFileList& files = newEntry_->GetFiles();
    for (; current_ < files.size(); ++current_) {
        const UpdateFile& file = *files[current_];
        // What is installed is what is on disk: a listed file deleted or cut
        // short since is fetched again.
        if (!installedEntry_ ||
            !installedEntry_->HasInstalled(file, file.GetTargetPath(installDir_)))
            return &file;
        KeepInstalledFile(file);
    }
    return nullptr;
}

void UpdateDialog::KeepInstalledFile(const UpdateFile& file)
{
    if (resultEntry_)
        resultEntry_->AddFile(std::make_unique<UpdateFile>(
            file.GetDst(), file.GetDst(), file.GetMD5(), file.GetSize(), file.IsExecutable()));
}

bool UpdateDialog::InstallDownload()
{
    installFailure_.clear();
    const UpdateFile& file = *newEntry_->GetFiles()[current_];
    if (!tempFile_ || !file.CheckFile(tempFile_->GetPath()))
        return false;
    const wxString target = file.GetTargetPath(installDir_);
    if (target.empty())
        return false;
    // The file is sound from here on: what fails is the installation's
    // disk, and the customer is told so, with the folder.
    const wxString folder = target.BeforeLast('/');
    int error = 0;
    wxString where = folder;
    if (!MakeFolders(folder, &error, &where) ||
        !InstallFile(tempFile_->GetPath(), target, file.IsExecutable() ? 0755 : 0644, &error)) {
        installFailure_ = WriteFailureText(error, where);
        if (installFailure_.empty())
            installFailure_ = wxString::Format(
                L"Die Datei %s des Updates konnte nicht installiert werden.", target);
        return false;
    }
    return true;
}

void UpdateDialog::UpdateLabels()
{
    const unsigned count = static_cast<unsigned>(newEntry_->GetFiles().size());
    filesGauge_->SetValue(static_cast<int>(current_));
    filesText_->SetLabel(wxString::Format("%u von %u Dateien aktualisiert", current_, count));
    wxYieldIfNeeded();
}

wxString UpdateDialog::CheckEntry() const
{
    // Checked before anything is fetched or made, by the rule the
    // designer's update check follows too: a destination outside the
    // installation, or one naming a folder, leaves no folder behind, and a
    // place no file can take fails here, not after the files before it were
    // replaced.
    if (!newEntry_->CanPlaceEveryFile(installDir_))
        return "update-checkfail";
    const Mandant* mandant = ResourceStore::GetMandant();
    const wxString configured = mandant ? mandant->GetUpdateURL() : wxString();
    for (const auto& file : newEntry_->GetFiles()) {
        if (!IsAllowedSource(file->GetSrc(), configured))
            return "update-netfail";
    }
    return wxString();
}

void UpdateDialog::OnStart(wxCommandEvent&)
{
    if (download_)
        return;
    const wxString refusal = CheckEntry();
    if (!refusal.empty()) {
        Fail(refusal);
        return;
    }
    current_ = 0;
    const UpdateFile* file = NextFile();
    if (!file) {
        ShowUpdaterMessage("Keine Updates gefunden!");
        nothingToDo_ = true;
        resultEntry_.reset();
        EndModal(kCancelId);
        return;
    }
    cancelButton_->Disable();
    startButton_->Disable();
    UpdateLabels();
    StartDownload(*file);
}

void UpdateDialog::OnCancelButton(wxCommandEvent&)
{
    StopDownload();
    resultEntry_.reset();
    EndModal(kCancelId);
}

void UpdateDialog::OnClose(wxCloseEvent&)
{
    // The close box works during a download too: the download stops first,
    // so no event of it reaches a dialog that is gone.
    StopDownload();
    resultEntry_.reset();
    if (IsModal())
        EndModal(kCancelId);
}

void UpdateDialog::StartDownload(const UpdateFile& file)
{
    if (!downloads_)
        downloads_ = RunFolder::Create(kDownloadFolderPrefix);
    tempFile_.reset();
    if (downloads_)
        tempFile_ = std::make_unique<TempFile>(kDownloadPrefix, downloads_->GetPath());
    download_ = CreateFileDownload(Url(file.GetSrc()), wxString(), wxString());
    download_->SetTimeout(kDownloadTimeoutSeconds);
    // The list declares the size: a byte beyond it fails the file at once,
    // and a trickle fails once a sound server would have sent it all.
    download_->SetSizeLimit(file.GetSize());
    download_->SetTimeLimit(timeLimitForTesting != 0 ? timeLimitForTesting
                                                     : DownloadTimeLimitFor(file.GetSize()));
    if (!tempFile_ || tempFile_->GetPath().empty() ||
        !download_->StartDownload(tempFile_->GetPath(), this, EVT_UPDATE_FINISHED,
                                  EVT_UPDATE_PROGRESS, 100)) {
        download_.reset();
        tempFile_.reset();
        Fail("update-netfail");
    }
}

void UpdateDialog::StopDownload()
{
    if (download_) {
        download_->Cancel();
        download_.reset();
    }
    tempFile_.reset();
}

void UpdateDialog::Fail(const wxString& key)
{
    FailSaying(ResourceStore::GetString(key));
}

void UpdateDialog::FailSaying(const wxString& text)
{
    ShowUpdaterMessage(text);
    resultEntry_.reset();
    EndModal(kCancelId);
}

void UpdateDialog::OnDownloadProgress(wxCommandEvent& event)
{
    downloadGauge_->SetValue(event.GetInt());
    const UpdateFileList& files = newEntry_->GetFiles();
    if (current_ < files.size())
        downloadText_->SetLabel(wxString::Format("%s: %i%% heruntergeladen",
                                                 files[current_]->GetDst(), event.GetInt()));
}

void UpdateDialog::OnDownloadFinished(wxCommandEvent& event)
{
    if (!download_)
        return; // a cancelled download's late event
    download_->Wait();
    const int localError = download_->GetLocalError();
    download_.reset();
    downloadGauge_->SetValue(0);
    if (event.GetInt() == 0) {
        tempFile_.reset();
        // A temporary folder without room is no broken connection.
        wxString folder = wxString::FromUTF8(GetTempDirectory());
        if (folder.length() > 1 && folder.EndsWith("/"))
            folder.RemoveLast();
        const wxString full = WriteFailureText(localError, folder);
        if (!full.empty())
            FailSaying(full);
        else
            Fail("update-netfail");
        return;
    }
    const bool ok = InstallDownload();
    tempFile_.reset();
    if (!ok) {
        if (!installFailure_.empty())
            FailSaying(installFailure_);
        else
            Fail("update-checkfail");
        return;
    }
    KeepInstalledFile(*newEntry_->GetFiles()[current_]);
    ++current_;
    const UpdateFile* file = NextFile();
    if (!file) {
        EndModal(kStartId);
        return;
    }
    UpdateLabels();
    StartDownload(*file);
}
