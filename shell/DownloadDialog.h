// One server query in front of the user: fetches one address into a new
// temporary file while a small borderless dialog shows a gauge. The service
// functions (price list, template list, update list, voucher, BIC check)
// run every query through it.
//
// Use: construct (the transfer starts at once), then ShowModal. wxID_OK: the
// whole file arrived in GetFileName(), which the caller now owns (reads and
// deletes). wxID_CANCEL: the transfer failed, stalled past the download
// time-out, brought more than its size bound, ran past the answer time
// limit (DownloadLimits.h), could not start, or was not started because the
// start-up refresh has spent its bound (RefreshTimeBound.h); the temporary
// file is already gone and no message was shown (the caller tells the
// user). Inside the start-up refresh the time limit is what is left of the
// refresh's bound, and the time the transfer ran is counted against it.
#pragma once

#include "shell/RefreshTimeBound.h"
#include "foundation/TempFile.h"

#include <wx/dialog.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>

class FileDownload;
class Url;
class wxGauge;

class DownloadDialog : public wxDialog {
public:
    // `sizeLimit`: the most bytes this kind of answer may bring
    // (kListDownloadLimit, kAnswerDownloadLimit).
    DownloadDialog(const Url& url, const wxString& user, const wxString& password,
                   wxWindow* parent, const wxString& title, uint64_t sizeLimit);
    ~DownloadDialog() override;

    // The temporary file ("vlu…" in the temporary folder, mode 0600); empty
    // when none could be made.
    const wxString& GetFileName() const { return fileName_; }

    // The gauge follows the transfer in percent.
    void OnProgress(wxCommandEvent& event);
    // Ends the modal run: wxID_OK for a complete file, else the file is
    // removed and the run ends with wxID_CANCEL.
    void OnFinished(wxCommandEvent& event);

private:
    wxGauge* gauge_ = nullptr;
    wxString fileName_;
    // Removes the file unless the download succeeded and handed it over.
    std::unique_ptr<TempFile> tempFile_;
    std::unique_ptr<FileDownload> download_;
    // When the transfer began, on the refresh bound's clock.
    RefreshTimeBound::Clock::time_point started_;
};
