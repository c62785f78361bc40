// One run of the updater over an installation, without a window: reads the
// list file and "update.xml" once each, removes what a run killed midway
// left (its downloads in the temporary folder, its hidden copies in the
// installation: TidyInstallation), checks every file of the list before the
// first request, downloads each file that is not installed in the same
// version one at a time, checks it against its listed size and MD5, puts it
// in place, and writes "update.xml" once every file is in place. The list
// file is deleted at the end, whatever the outcome. The update dialog shows
// it; tests and benchmarks run it as it is.
//
// The check (CheckUpdateFiles, which the designer's update check follows
// too) refuses the whole list, before anything is fetched or made, when a
// file has no place a file can take or is not named whole
// ("update-checkfail"), or when a source is neither https nor http to a
// loopback host or the host of the client's update URL ("update-netfail").
// A file counts as installed when "update.xml" lists it alike and it is on
// disk with its size, so a deleted file is put back.
//
// Downloads go to a folder of the run's own in the temporary folder (a
// RunFolder "vellora-updater-..."), gone when the run ends; the next run
// removes the folder of a killed one. Each download is bounded by the
// file's listed size and by DownloadTimeLimitFor that size; passing either
// fails like a broken connection ("update-netfail"). A temporary folder or
// an installation that cannot take a file (full, read-only, no permission)
// is said as such, with its folder; so is an "update.xml" that cannot be
// written, which fails the run: the installation would not know its files.
//
// Use: construct with the installation folder (ending with '/', its client
// configuration valid) and a listener; Start with the list file; the run
// goes on in queued events handled here, so the caller's event loop must
// run (a console application's does). It ends with exactly one
// UpdateRunListener::OnRunEnded. Cancel ends it at once. Two runs of one
// installation take turns: only a run alone tidies. GUI thread only.
#pragma once

#include "updater/UpdateRunListener.h"

#include "resources/UpdateCheck.h"

#include <wx/event.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class FileDownload;
class FolderLock;
class RunFolder;
class TempFile;
class UpdateData;
class UpdateFile;

// The updater's own progress and finished event types (progress made first).
extern const wxEventTypeTag<wxCommandEvent> EVT_UPDATE_PROGRESS;
extern const wxEventTypeTag<wxCommandEvent> EVT_UPDATE_FINISHED;

class UpdateRun : public wxEvtHandler {
public:
    // The listener is borrowed and must outlive the run.
    UpdateRun(const wxString& installDir, UpdateRunListener* listener);
    // Stops a running download; the listener hears nothing more.
    ~UpdateRun() override;
    UpdateRun(const UpdateRun&) = delete;
    UpdateRun& operator=(const UpdateRun&) = delete;

    // Starts the run on the list file at `listFile` (absolute). False, and
    // nothing happens, when a run was started already.
    bool Start(const wxString& listFile);
    // Stops the run and ends it as cancelled; nothing before it starts or
    // after it ended.
    void Cancel();
    bool IsRunning() const { return state_ != kIdle && state_ != kEnded; }

    // Writes `entry` as the whole new "update.xml" of `installDir` through a
    // safe save. False when it could not be written (the old file stays),
    // with the errno of the failed step in `*error` (0 when unknown).
    static bool WriteInstalledList(const UpdateData& entry, const wxString& installDir,
                                   int* error = nullptr);

    // Removes what updater runs that were killed left in the temporary
    // folder: their folders of downloads. Folders of runs that live stay.
    static void RemoveAbandonedDownloads();

    // Tests shorten the time bound of every file to `seconds`; 0 brings back
    // the bound by size.
    static void SetTimeLimitForTesting(unsigned seconds);

private:
    enum State { kIdle, kStarted, kNextFile, kDownloading, kEnded };

    void Step();
    // Reads the lists, tidies, checks: the run's first step.
    void Prepare();
    // Keeps the files installed in the same version from `current_` on and
    // starts the download of the next one; at the end of the list, writes
    // "update.xml".
    void NextFile();
    void StartDownload(const UpdateFile& file);
    void OnDownloadProgress(wxCommandEvent& event);
    void OnDownloadFinished(wxCommandEvent& event);
    // Checks the download of file `current_` and puts it in its place; when
    // a sound file cannot be put there, `*failure` says why.
    bool InstallDownload(wxString* failure);
    // Records `file` as in place, under its destination as source.
    void KeepInstalledFile(const UpdateFile& file);
    void WriteResult();
    void StopDownload();
    void End(UpdateResult result, const wxString& message);
    // The client text of `key`, as the run's end says it.
    void Fail(const char* key);
    // What the temporary folder's errno `error` says of it, or, where it says
    // nothing, the client's text for a failed download.
    void FailInTempFolder(int error);

    wxString installDir_;
    UpdateRunListener* listener_;
    wxString listFile_;
    State state_ = kIdle;
    std::unique_ptr<FolderLock> lock_;
    std::unique_ptr<UpdateData> newEntry_;
    std::unique_ptr<UpdateData> installedEntry_;
    std::vector<UpdateFileCheck> checks_;
    // The entry "update.xml" gets: one file per file of the new entry known
    // to be in place, in the new entry's order.
    std::unique_ptr<UpdateData> resultEntry_;
    unsigned current_ = 0;
    bool fetched_ = false;
    std::unique_ptr<FileDownload> download_;
    // Declared before the file in it, so it goes last.
    std::unique_ptr<RunFolder> downloads_;
    std::unique_ptr<TempFile> tempFile_;
};
