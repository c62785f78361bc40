#include "updater/UpdateDialog.h"

#include "foundation/MessageBox.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

void ShowUpdaterMessage(const wxString& text)
{
    ShowMessageBox(text, "Vellora-Update", wxOK | wxICON_ERROR, nullptr);
}

UpdateDialog::UpdateDialog(const wxString& listFile, const wxString& installDir, wxWindow* parent,
                           wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style, const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name),
      listFile_(listFile),
      run_(installDir, this)
{
    filesText_ = new wxStaticText(this, wxID_ANY, "0 Dateien aktualisiert");
    filesGauge_ = new wxGauge(this, wxID_ANY, 1);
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
}

void UpdateDialog::OnStart(wxCommandEvent&)
{
    if (run_.IsRunning())
        return;
    // The run's first step (the tidy and the check of every file) takes a
    // while for a long list: the window is on the screen first.
    Update();
    wxYieldIfNeeded();
    // The close box may have ended the dialog meanwhile.
    if (!closed_)
        run_.Start(listFile_);
}

void UpdateDialog::OnFilesDone(unsigned done, unsigned count)
{
    // From the first download on, the run goes to its end or to the close
    // box.
    cancelButton_->Disable();
    startButton_->Disable();
    filesGauge_->SetRange(count > 0 ? int(count) : 1);
    filesGauge_->SetValue(int(done));
    filesText_->SetLabel(wxString::Format("%u von %u Dateien aktualisiert", done, count));
    downloadGauge_->SetValue(0);
    Update();
}

void UpdateDialog::OnDownloadProgress(const wxString& dst, int percent)
{
    downloadGauge_->SetValue(percent);
    downloadText_->SetLabel(wxString::Format("%s: %i%% heruntergeladen", dst, percent));
}

void UpdateDialog::OnRunEnded(UpdateResult result, const wxString& message)
{
    result_ = result;
    if (!message.empty())
        ShowUpdaterMessage(message);
    if (IsModal())
        EndModal(result == UpdateResult::kComplete ? kStartId : kCancelId);
}

void UpdateDialog::OnCancelButton(wxCommandEvent&)
{
    Stop();
}

void UpdateDialog::OnClose(wxCloseEvent&)
{
    // The close box works during a download too: the run stops it first,
    // so no event of it comes after the dialog is gone.
    Stop();
}

void UpdateDialog::Stop()
{
    closed_ = true;
    if (run_.IsRunning())
        run_.Cancel(); // its end ends the dialog
    else if (IsModal())
        EndModal(kCancelId);
}
