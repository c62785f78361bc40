/*
 * Runs one transfer behind a modal gauge. The constructor builds the window, makes the temporary
 * file and starts the transfer; progress and the end come back as two events private to this file,
 * which move the gauge and end the modal run. A transfer that does not start gets the same finish
 * event posted for it, so the caller sees one way out. The refresh bound is asked before the start
 * and charged after the end.
 */
#include "shell/DownloadDialog.h"

#include "shell/DownloadLimits.h"
#include "shell/DownloadTimeout.h"
#include "shell/RefreshTimeBound.h"
#include "foundation/EventProgressMonitor.h"
#include "transfer/TransferSetup.h"

#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

wxDEFINE_EVENT(EVT_DOWNLOAD_PROGRESS, wxCommandEvent);
wxDEFINE_EVENT(EVT_DOWNLOAD_FINISHED, wxCommandEvent);

} // namespace

DownloadDialog::DownloadDialog(const Url& url, const wxString& user, const wxString& password,
                               wxWindow* parent, const wxString& title, uint64_t sizeLimit)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCLIP_CHILDREN | wxBORDER_NONE, "textBox")
{
    EnableCloseButton(false);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(4);
    column->Add(new wxStaticText(this, wxID_ANY, "Suche nach Updates ...", wxDefaultPosition,
                                 wxDefaultSize, 0, "staticText"),
                1, wxEXPAND);
    column->AddSpacer(4);
    column->Add(new wxStaticText(this, wxID_ANY, "Datei wird heruntergeladen", wxDefaultPosition,
                                 wxDefaultSize, 0, "staticText"),
                0, wxEXPAND);
    gauge_ = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL,
                        wxDefaultValidator, "gauge");
    column->Add(gauge_, 0, wxEXPAND);
    column->AddSpacer(4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(4);
    row->Add(column, 0, 0);
    row->AddSpacer(4);
    SetSizerAndFit(row);

    // Bound before the transfer starts, so that neither event can arrive without its handler.
    Bind(EVT_DOWNLOAD_PROGRESS, &DownloadDialog::OnProgress, this);
    Bind(EVT_DOWNLOAD_FINISHED, &DownloadDialog::OnFinished, this);

    // Inside the start-up refresh a download gets what is left of the
    // refresh's bound; once that is spent, the run fails at once, as for a
    // server that does not answer.
    const unsigned timeLimit = RefreshTimeBound::TimeLimitForDownload(GetAnswerTimeLimit());
    // With no time left neither transfer nor file is made; the null download_ then tells
    // OnFinished that nothing ran.
    if (timeLimit > 0) {
        download_ = CreateFileDownload(url, user, password);
        download_->SetTimeout(GetDownloadTimeout());
        download_->SetSizeLimit(sizeLimit);
        download_->SetTimeLimit(timeLimit);
        tempFile_ = std::make_unique<TempFile>("vlu");
        fileName_ = tempFile_->GetPath();
    }
    started_ = RefreshTimeBound::Now();
    // The order matters: without a transfer or a file name nothing is started. The failure is
    // posted because EndModal needs the modal loop, which begins only with ShowModal.
    const bool running =
        download_ && !fileName_.empty() &&
        download_->StartDownload(fileName_, this, EVT_DOWNLOAD_FINISHED, EVT_DOWNLOAD_PROGRESS, 100);
    // A transfer that cannot start still ends the run, as soon as it runs.
    if (!running)
        PostProgressEvent(this, EVT_DOWNLOAD_FINISHED, 0, 0);
}

// Defined here because the unique_ptr needs the complete FileDownload, which the header only
// declares.
DownloadDialog::~DownloadDialog() = default;

void DownloadDialog::OnProgress(wxCommandEvent& event)
{
    gauge_->SetValue(event.GetInt());
}

void DownloadDialog::OnFinished(wxCommandEvent& event)
{
    if (!download_) {
        EndModal(wxID_CANCEL);
        return;
    }
    // The transfer must be over before its file is handed on or removed.
    download_->Wait();
    RefreshTimeBound::Spend(started_);
    if (event.GetInt() != 0) {
        // Without the release, the TempFile would delete the file together with the dialog.
        fileName_ = tempFile_->Release();
        EndModal(wxID_OK);
        return;
    }
    tempFile_.reset();
    EndModal(wxID_CANCEL);
}
