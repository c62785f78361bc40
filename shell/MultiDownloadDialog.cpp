/*
 * Runs a package download as a chain of queued events handled inside the modal loop. The
 * constructor posts the first next-file event. OnNextFile picks objects_[index_], works out
 * target_ and either skips a file already verified or starts a transfer, whose end arrives in
 * OnFinished. FileDone alone advances index_ and doneBytes_ and posts the next event, while Fail
 * posts none and so stops the chain. Between those points current_, target_ and download_ describe
 * the one object in work.
 */
#include "shell/MultiDownloadDialog.h"

#include "shell/Application.h"
#include "shell/DownloadLimits.h"
#include "shell/DownloadTimeout.h"
#include "shell/PackageFileSource.h"
#include "foundation/EventProgressMonitor.h"
#include "foundation/FileMD5.h"
#include "foundation/MessageBox.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"
#include "transfer/TransferSetup.h"
#include "resources/TemplateCatalogue.h"
#include "resources/TemplateObject.h"
#include "resources/TemplatePackage.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <climits>

namespace {

// The finished event's int is 0 for a failed transfer; the progress event's int counts thousandths
// of the current object.
wxDEFINE_EVENT(EVT_PACKAGE_DOWNLOAD_NEXT, wxCommandEvent);
wxDEFINE_EVENT(EVT_PACKAGE_DOWNLOAD_PROGRESS, wxCommandEvent);
wxDEFINE_EVENT(EVT_PACKAGE_DOWNLOAD_FINISHED, wxCommandEvent);

// Progress of one object arrives in thousandths.
constexpr int kProgressScale = 1000;

// Shown when a transfer reported success but its file fails the size and digest check; every other
// failure shows kFailedMessage, even when no request was made.
const wxString kCorruptMessage = wxString::FromUTF8(
    "Die Vorlage wurde nicht korrekt heruntergeladen.\r\n"
    "M\xC3\xB6glicherweise liegt dies an Ihrem Virenscanner oder Firewall-Programm.");
const wxString kFailedMessage = wxString::FromUTF8(
    "Die Vorlage konnte nicht heruntergeladen werden.\r\n"
    "M\xC3\xB6glicherweise liegt dies an Ihrem Virenscanner oder Firewall-Programm.");

} // namespace

// The package is dereferenced in the initialiser list, so it must not be null.
MultiDownloadDialog::MultiDownloadDialog(TemplatePackage* package, wxWindow* parent,
                                         const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCLIP_CHILDREN | wxBORDER_NONE, "textBox"),
      package_(package), objects_(package->GetAllObjects()), totalBytes_(package->GetTotalSize())
{
    EnableCloseButton(false);
    // Must run before the first ToGauge call. A total of 5368709120 bytes is still 2684354560
    // after one shift, above INT_MAX, and 1342177280 after two, so gaugeShift_ becomes 2.
    while ((totalBytes_ >> gaugeShift_) > static_cast<uint64_t>(INT_MAX))
        ++gaugeShift_;

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(4);
    column->Add(new wxStaticText(this, wxID_ANY, "Datei wird heruntergeladen:", wxDefaultPosition,
                                 wxDefaultSize, 0, "staticText"),
                0, wxEXPAND);
    column->AddSpacer(4);
    nameText_ = new wxStaticText(this, wxID_ANY, "Datei wird heruntergeladen", wxDefaultPosition,
                                wxDefaultSize, 0, "staticText");
    column->Add(nameText_, 0, wxEXPAND);
    gauge_ = new wxGauge(this, wxID_ANY, ToGauge(totalBytes_), wxDefaultPosition, wxDefaultSize,
                        wxGA_HORIZONTAL, wxDefaultValidator, "gauge");
    column->Add(gauge_, 0, wxEXPAND);
    column->AddSpacer(8);
    cancelButton_ = new wxButton(this, kCancelButtonId, "Abbrechen", wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, "button");
    column->Add(cancelButton_, 0, wxEXPAND);
    column->AddSpacer(4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(4);
    row->Add(column, 1, wxEXPAND);
    row->AddSpacer(4);
    SetSizerAndFit(row);

    Bind(EVT_PACKAGE_DOWNLOAD_NEXT, &MultiDownloadDialog::OnNextFile, this);
    Bind(EVT_PACKAGE_DOWNLOAD_PROGRESS, &MultiDownloadDialog::OnProgress, this);
    Bind(EVT_PACKAGE_DOWNLOAD_FINISHED, &MultiDownloadDialog::OnFinished, this);
    Bind(wxEVT_BUTTON, &MultiDownloadDialog::OnCancel, this, kCancelButtonId);

    Centre(wxBOTH);
    // Queued rather than called directly, because OnNextFile may call EndModal, which needs
    // ShowModal to be running; a package without objects ends that way at once.
    PostNextFile();
}

// Defined here because the header only forward-declares FileDownload, and unique_ptr needs the
// complete type to delete it.
MultiDownloadDialog::~MultiDownloadDialog() = default;

int MultiDownloadDialog::ToGauge(uint64_t bytes) const
{
    // The clamp to totalBytes_ keeps the result within the gauge's range and the cast within int.
    return static_cast<int>(std::min(bytes, totalBytes_) >> gaugeShift_);
}

void MultiDownloadDialog::PostNextFile()
{
    PostProgressEvent(this, EVT_PACKAGE_DOWNLOAD_NEXT, 0, 0);
}

// Also called for objects found on disk, so the gauge counts their bytes too and reaches its end
// when all are present.
void MultiDownloadDialog::FileDone()
{
    ++index_;
    doneBytes_ += current_->GetSize();
    gauge_->SetValue(ToGauge(doneBytes_));
    PostNextFile();
}

void MultiDownloadDialog::OnNextFile(wxCommandEvent&)
{
    if (index_ >= objects_.size()) {
        EndModal(wxID_OK);
        return;
    }
    current_ = objects_[index_];
    // A path left from the previous object would make Fail delete that object's verified file when
    // this one gets no path.
    target_.clear();
    TemplateCatalogue* catalogue =
        GetApplication() ? GetApplication()->GetTemplateCatalogue() : nullptr;
    // The package folder is made here; an unsafe package or object name
    // gives no path, and the object fails before any request.
    if (catalogue && current_->GetPackage() &&
        !catalogue->GetPackageDirectory(*current_->GetPackage()).empty())
        target_ = catalogue->GetObjectFilePath(*current_);
    if (target_.empty()) {
        Fail(kFailedMessage);
        return;
    }
    // Presence alone is not enough: a partial or outdated file fails the check and is fetched
    // again, while objects finished in an earlier run are skipped.
    if (IsRegularFile(ToUTF8(target_)) &&
        CheckFileMD5(target_, current_->GetSize(), current_->GetHash())) {
        FileDone();
        return;
    }
    // The package cannot be null here, since target_ is filled only when GetPackage() returned
    // one.
    const wxString& baseURL = current_->GetPackage()->GetBaseURL();
    if (!IsPackageSourceAllowed(baseURL)) {
        Fail(kFailedMessage);
        return;
    }
    nameText_->SetLabel(current_->GetDisplayName());
    download_ = CreateFileDownload(MakePackageFileUrl(baseURL, current_->GetName()), "", "");
    download_->SetTimeout(GetDownloadTimeout());
    // The list declares the size: a byte beyond it fails the object at once.
    download_->SetSizeLimit(current_->GetSize());
    download_->SetTimeLimit(GetFileTimeLimit(current_->GetSize()));
    // A transfer that does not start is reported as a finished event with 0, so OnFinished
    // releases download_ and fails the object like any other.
    if (!download_->StartDownload(target_, this, EVT_PACKAGE_DOWNLOAD_FINISHED,
                                 EVT_PACKAGE_DOWNLOAD_PROGRESS, kProgressScale))
        PostProgressEvent(this, EVT_PACKAGE_DOWNLOAD_FINISHED, 0, 0);
}

void MultiDownloadDialog::OnProgress(wxCommandEvent& event)
{
    // Counted before the check below, so the count covers every event that arrived.
    ++progressEvents_;
    if (!current_)
        return;
    // 64-bit: an object may be larger than an int can count.
    const uint64_t thousandths = static_cast<uint64_t>(std::max(event.GetInt(), 0));
    // Adding half the scale rounds to the nearest byte: 333 thousandths of 1501 bytes give (499833
    // + 500) / 1000 = 500, where plain division would give 499.
    const uint64_t share = (thousandths * current_->GetSize() + kProgressScale / 2) / kProgressScale;
    gauge_->SetValue(ToGauge(doneBytes_ + share));
    if (nameText_->GetLabel() != current_->GetDisplayName())
        nameText_->SetLabel(current_->GetDisplayName());
}

void MultiDownloadDialog::OnFinished(wxCommandEvent& event)
{
    if (download_) {
        // The transfer has to end before its object is destroyed and its file is checked or
        // removed. The reset also tells OnCancel that nothing is running.
        download_->Wait();
        download_.reset();
    }
    if (event.GetInt() == 0) {
        Fail(kFailedMessage);
        return;
    }
    if (!CheckFileMD5(target_, current_->GetSize(), current_->GetHash())) {
        Fail(kCorruptMessage);
        return;
    }
    FileDone();
}

void MultiDownloadDialog::OnCancel(wxCommandEvent&)
{
    cancelButton_->Disable();
    // The stopped transfer still sends its failed finished event, which
    // removes the partial file and ends the run.
    if (download_)
        download_->Cancel();
}

// EndModal does not leave the calling handler, so callers must return right after this. The
// message box comes first, while the dialog is still there to be its parent.
void MultiDownloadDialog::Fail(const wxString& message)
{
    if (!target_.empty())
        RemoveFile(ToUTF8(target_));
    ShowMessageBox(message, wxString(), wxOK | wxICON_WARNING, this);
    EndModal(wxID_CANCEL);
}
