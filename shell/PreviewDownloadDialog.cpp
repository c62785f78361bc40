/*
 * Walks a borrowed list of objects and fetches one preview picture at a time, driven by events the
 * dialog queues for itself. OnNextFile either skips the current object or starts its transfer, and
 * OnFinished cleans up after it. Skipped, failed and fetched objects all meet in FileDone, which
 * advances index_ and posts the next event, so no single object can stop the run. The list must
 * stay alive until ShowModal returns, because its size and entries are read again at each step.
 */
#include "shell/PreviewDownloadDialog.h"

#include "shell/Application.h"
#include "shell/DownloadLimits.h"
#include "shell/DownloadTimeout.h"
#include "shell/PackageFileSource.h"
#include "foundation/EventProgressMonitor.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"
#include "transfer/TransferSetup.h"
#include "resources/TemplateCatalogue.h"
#include "resources/TemplateObject.h"
#include "resources/TemplatePackage.h"

#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <climits>

namespace {

// The finished event's int is 0 when the transfer failed or never started.
wxDEFINE_EVENT(EVT_PREVIEW_DOWNLOAD_NEXT, wxCommandEvent);
wxDEFINE_EVENT(EVT_PREVIEW_DOWNLOAD_FINISHED, wxCommandEvent);

} // namespace

PreviewDownloadDialog::PreviewDownloadDialog(TemplateObjectList* objects, wxWindow* parent,
                                             const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCLIP_CHILDREN | wxBORDER_NONE, "textBox"),
      objects_(objects)
{
    EnableCloseButton(false);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(4);
    column->Add(new wxStaticText(this, wxID_ANY,
                                 wxString::FromUTF8("Es werden Vorschaubilder f\xC3\xBCr die "
                                                    "Designvorlagen\nheruntergeladen..."),
                                 wxDefaultPosition, wxDefaultSize, 0, "staticText"),
                0, wxEXPAND);
    column->AddSpacer(4);
    nameText_ = new wxStaticText(this, wxID_ANY, "Datei wird heruntergeladen", wxDefaultPosition,
                                wxDefaultSize, 0, "staticText");
    column->Add(nameText_, 0, wxEXPAND);
    // A null list gives a range of 0, and the first OnNextFile then ends the dialog at once.
    const size_t count = objects ? objects->size() : 0;
    gauge_ = new wxGauge(this, wxID_ANY, static_cast<int>(std::min<size_t>(count, INT_MAX)),
                        wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL, wxDefaultValidator,
                        "gauge");
    column->Add(gauge_, 0, wxEXPAND);
    column->AddSpacer(4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(4);
    row->Add(column, 1, wxEXPAND);
    row->AddSpacer(4);
    SetSizerAndFit(row);

    Bind(EVT_PREVIEW_DOWNLOAD_NEXT, &PreviewDownloadDialog::OnNextFile, this);
    Bind(EVT_PREVIEW_DOWNLOAD_FINISHED, &PreviewDownloadDialog::OnFinished, this);

    Centre(wxBOTH);
    // Handled only once the modal loop runs, so the EndModal in OnNextFile has a loop to end.
    PostNextFile();
}

// Defined here because deleting download_ needs the complete FileDownload type, which the header
// only forward-declares.
PreviewDownloadDialog::~PreviewDownloadDialog() = default;

void PreviewDownloadDialog::PostNextFile()
{
    PostProgressEvent(this, EVT_PREVIEW_DOWNLOAD_NEXT, 0, 0);
}

void PreviewDownloadDialog::FileDone()
{
    ++index_;
    // Clamped like the gauge's range, so the value never exceeds it.
    gauge_->SetValue(static_cast<int>(std::min<unsigned>(index_, INT_MAX)));
    PostNextFile();
}

void PreviewDownloadDialog::OnNextFile(wxCommandEvent&)
{
    if (!objects_ || index_ >= objects_->size()) {
        EndModal(wxID_OK);
        return;
    }
    current_ = (*objects_)[index_];
    // Without this an object that gets no path of its own would take over the previous object's
    // target.
    target_.clear();
    TemplateCatalogue* catalogue =
        GetApplication() ? GetApplication()->GetTemplateCatalogue() : nullptr;
    // The catalogue answers "" for an empty or unsafe preview name.
    if (catalogue && current_->GetPackage() &&
        !catalogue->GetPackageDirectory(*current_->GetPackage()).empty())
        target_ = catalogue->GetObjectPreviewPath(*current_);
    // An object without a package gets an empty address, but its target_ is empty as well, so the
    // test below skips it before looking at the address.
    const wxString baseURL = current_->GetPackage() ? current_->GetPackage()->GetBaseURL() : "";
    // An existing file counts as done whatever it contains, as no size or digest is compared here.
    // That is why OnFinished must not leave a partial file behind.
    if (target_.empty() || IsRegularFile(ToUTF8(target_)) || !IsPackageSourceAllowed(baseURL)) {
        FileDone();
        return;
    }
    nameText_->SetLabel(current_->GetDisplayName());
    download_ = CreateFileDownload(MakePackageFileUrl(baseURL, current_->GetPreviewImage()), "", "");
    download_->SetTimeout(GetDownloadTimeout());
    download_->SetSizeLimit(kPreviewDownloadLimit);
    download_->SetTimeLimit(GetAnswerTimeLimit());
    // The gauge moves per object in FileDone, so no progress handler is bound. A failed start is
    // posted as a finished event with 0 and takes the same skip path as a failed transfer.
    if (!download_->StartDownload(target_, this, EVT_PREVIEW_DOWNLOAD_FINISHED, 0, 100))
        PostProgressEvent(this, EVT_PREVIEW_DOWNLOAD_FINISHED, 0, 0);
}

void PreviewDownloadDialog::OnFinished(wxCommandEvent& event)
{
    // The transfer must have ended before its file is removed and the next object reuses
    // download_.
    if (download_) {
        download_->Wait();
        download_.reset();
    }
    // A failed preview is skipped silently; what arrived of it goes.
    if (event.GetInt() == 0)
        RemoveFile(ToUTF8(target_));
    FileDone();
}
