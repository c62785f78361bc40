// The updater's one window: a modal progress dialog that downloads the files
// of the new update entry one at a time, checks each against the listed size
// and MD5 and installs it into the installation directory. A queued button
// event of kStartId starts the work as soon as the dialog runs; the dialog
// ends with kStartId when every file is in place (TakeResultEntry then holds
// the entry for "update.xml") and with kCancelId otherwise; FoundNothingToDo
// tells the one kCancelId end that is no failure: every file of the new
// entry was installed in the same version already. A file counts as
// installed when "update.xml" lists it alike and it is on disk with its
// size (UpdateData::HasInstalled), so a deleted file is put back.
//
// Before the first request every file of the new entry is checked: each
// must be named whole by the list (UpdateFile::IsComplete), and each
// destination must name a file inside the installation directory that a
// file can take, by the rule the designer's update check follows too
// (UpdateData::GetTargetPaths: not a folder there now, not below a file,
// not the folder of another destination, not one file named twice with
// other contents). Each source must be https, or http to a
// loopback host or the host of the client's update URL. A refused
// destination fails like a bad download ("update-checkfail"), a refused
// source like a download that did not start ("update-netfail"); nothing is
// downloaded or created then.
//
// Downloads go to a folder of the run's own in the temporary folder (a
// RunFolder "vellora-updater-..."), removed with the dialog; the next run
// removes the folder a killed run left (RemoveAbandonedDownloads).
//
// Each download is bounded by the file's listed size (a byte beyond it
// fails the file) and by DownloadTimeLimitFor that size; passing either
// fails like a broken connection ("update-netfail"). A download that is
// sound but cannot be put in place, and one whose temporary file cannot be
// written, is said as what it is: a full or read-only disk with its folder
// (WriteFailureText), else that the file could not be installed; the run
// ends there as after any failure.
#pragma once

#include "foundation/TempFile.h"
#include "foundation/platform/RunFolder.h"
#include "transfer/FileDownload.h"
#include "resources/UpdateData.h"

#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/string.h>

#include <memory>

class wxButton;
class wxCloseEvent;
class wxCommandEvent;
class wxGauge;
class wxStaticText;

// The updater's own progress and finished event types (progress made first).
extern const wxEventTypeTag<wxCommandEvent> EVT_UPDATE_PROGRESS;
extern const wxEventTypeTag<wxCommandEvent> EVT_UPDATE_FINISHED;

class UpdateDialog : public wxDialog {
public:
    static constexpr int kStartId = wxID_OK;
    static constexpr int kCancelId = wxID_CANCEL;

    // `newEntry` and `installedEntry` (may be null) are not owned and must
    // outlive the dialog; files go below `installDir`.
    UpdateDialog(const UpdateData* newEntry, const UpdateData* installedEntry,
                 const wxString& installDir, wxWindow* parent, wxWindowID id,
                 const wxString& title, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize,
                 long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
                 const wxString& name = "textBox");
    ~UpdateDialog() override;

    // The entry of the files in place, after the dialog ended with kStartId;
    // null otherwise.
    std::unique_ptr<UpdateData> TakeResultEntry() { return std::move(resultEntry_); }
    // True once the start found every file installed in the same version
    // ("Keine Updates gefunden!").
    bool FoundNothingToDo() const { return nothingToDo_; }

    // Passes files installed in the same version from `current_` on to
    // KeepInstalledFile and answers the first one that is not (`current_`
    // then points at it), or null at the end of the list.
    const UpdateFile* NextFile();
    // Records `file` as in place, under its destination as source.
    void KeepInstalledFile(const UpdateFile& file);
    // Checks the download of file `current_` and puts it in its place.
    bool InstallDownload();
    void UpdateLabels();

private:
    void OnStart(wxCommandEvent& event);
    void OnCancelButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnDownloadProgress(wxCommandEvent& event);
    void OnDownloadFinished(wxCommandEvent& event);

    // The key of the message that refuses the entry ("update-checkfail" or
    // "update-netfail"), or "" when every file may be fetched and placed.
    wxString CheckEntry() const;
    void StartDownload(const UpdateFile& file);
    // Shows the client text of `key`, drops the result and ends with kCancelId.
    void Fail(const wxString& key);
    // The same with `text` itself.
    void FailSaying(const wxString& text);
    void StopDownload();

    const UpdateData* newEntry_;
    const UpdateData* installedEntry_;
    wxString installDir_;
    std::unique_ptr<UpdateData> resultEntry_;
    unsigned current_ = 0;
    bool nothingToDo_ = false;
    // Why the last InstallDownload could not put a sound file in place (a
    // full or read-only disk, with the folder); empty when the file itself
    // failed its check.
    wxString installFailure_;
    std::unique_ptr<FileDownload> download_;
    // This run's folder for its downloads, made with the first; it goes
    // with the dialog.
    std::unique_ptr<RunFolder> downloads_;
    std::unique_ptr<TempFile> tempFile_;

    wxGauge* filesGauge_ = nullptr;
    wxGauge* downloadGauge_ = nullptr;
    wxStaticText* filesText_ = nullptr;
    wxStaticText* downloadText_ = nullptr;
    wxButton* cancelButton_ = nullptr;
    wxButton* startButton_ = nullptr;
};

// Removes what updater runs that were killed left in the temporary folder:
// their folders of downloads (a RunFolder each). Folders of runs that live
// stay.
void RemoveAbandonedDownloads();

// Tests shorten the time bound of every file to `seconds`; 0 brings back
// the bound by size.
void SetUpdateTimeLimitForTesting(unsigned seconds);

// Shows `text` the way every updater message is shown: OK, error icon,
// caption "Vellora-Update", no parent.
void ShowUpdaterMessage(const wxString& text);
