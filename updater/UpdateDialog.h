// The updater's one window: a modal dialog that shows an update run
// (UpdateRun) while it works: how many files are in place, the share of the
// running download, and at the end what there is to say, in a message box.
// A queued button event of kStartId starts the run as soon as the dialog
// runs; the dialog ends with kStartId when every file is in place and
// "update.xml" lists them, and with kCancelId otherwise (GetResult tells
// which end it was). "Abbrechen" and the close box stop the run; the
// buttons are disabled once the first download starts, the close box
// works throughout.
#pragma once

#include "updater/UpdateRun.h"
#include "updater/UpdateRunListener.h"

#include <wx/dialog.h>
#include <wx/string.h>

class wxButton;
class wxCloseEvent;
class wxCommandEvent;
class wxGauge;
class wxStaticText;

class UpdateDialog : public wxDialog, public UpdateRunListener {
public:
    static constexpr int kStartId = wxID_OK;
    static constexpr int kCancelId = wxID_CANCEL;

    // The run installs the list file `listFile` (absolute) into `installDir`
    // (ending with '/').
    UpdateDialog(const wxString& listFile, const wxString& installDir, wxWindow* parent,
                 wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize,
                 long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
                 const wxString& name = "textBox");

    // How the run ended; kCancelled before it did.
    UpdateResult GetResult() const { return result_; }

    // The run's reports, shown in the gauges and texts; the end shows its
    // message in a box and ends the dialog.
    void OnFilesDone(unsigned done, unsigned count) override;
    void OnDownloadProgress(const wxString& dst, int percent) override;
    void OnRunEnded(UpdateResult result, const wxString& message) override;

private:
    void OnStart(wxCommandEvent& event);
    void OnCancelButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    // Ends the run as cancelled, or the dialog when no run goes on.
    void Stop();

    wxString listFile_;
    UpdateRun run_;
    UpdateResult result_ = UpdateResult::kCancelled;
    bool closed_ = false; // "Abbrechen" or the close box

    wxGauge* filesGauge_ = nullptr;
    wxGauge* downloadGauge_ = nullptr;
    wxStaticText* filesText_ = nullptr;
    wxStaticText* downloadText_ = nullptr;
    wxButton* cancelButton_ = nullptr;
    wxButton* startButton_ = nullptr;
};

// Shows `text` the way every updater message is shown: OK, error icon,
// caption "Vellora-Update", no parent.
void ShowUpdaterMessage(const wxString& text);
