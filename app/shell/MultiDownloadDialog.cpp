/*
 * Downloads the objects of a template package one after another, driven by events the dialog posts
 * to itself. OnNextFile either finds a valid file in place or starts a transfer; OnFinished checks
 * the result, and FileDone moves on to the next object. The first failure ends the whole run
 * through Fail with wxID_CANCEL, while files completed earlier stay on disk. index, current,
 * target and download describe the object in hand, and doneBytes sums the finished ones.
 */
#include "app/shell/MultiDownloadDialog.h"

#include "app/shell/Application.h"
#include "app/shell/DownloadLimits.h"
#include "app/shell/DownloadTimeout.h"
#include "app/shell/PackageFileSource.h"
#include "foundation/EventProgressMonitor.h"
#include "foundation/FileMD5.h"
#include "foundation/MessageBox.h"
#include "order/transfer/TransferSetup.h"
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

wxDEFINE_EVENT(EVT_PACKAGE_DOWNLOAD_NEXT, wxCommandEvent);
wxDEFINE_EVENT(EVT_PACKAGE_DOWNLOAD_PROGRESS, wxCommandEvent);
wxDEFINE_EVENT(EVT_PACKAGE_DOWNLOAD_FINISHED, wxCommandEvent);

// Progress of one object arrives in thousandths.
constexpr int kProgressScale = 1000;

const wxString kCorruptMessage = wxString::FromUTF8(
    "Die Vorlage wurde nicht korrekt heruntergeladen.\r\n"
    "M\xC3\xB6glicherweise liegt dies an Ihrem Virenscanner oder Firewall-Programm.");
const wxString kFailedMessage = wxString::FromUTF8(
    "Die Vorlage konnte nicht heruntergeladen werden.\r\n"
    "M\xC3\xB6glicherweise liegt dies an Ihrem Virenscanner oder Firewall-Programm.");

} // namespace

MultiDownloadDialog::MultiDownloadDialog(TemplatePackage* package, wxWindow* parent,
                                         const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCLIP_CHILDREN | wxBORDER_NONE, "textBox"),
      package(package), objects(package->GetAllObjects()), totalBytes(package->GetTotalSize())
{
    EnableCloseButton(false);
    // The gauge counts in int, so large totals are scaled down by powers of two: 5,000,000,000
    // bytes need a shift of 2, giving a range of 1,250,000,000.
    while ((totalBytes >> gaugeShift) > static_cast<uint64_t>(INT_MAX))
        ++gaugeShift;

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(4);
    column->Add(new wxStaticText(this, wxID_ANY, "Datei wird heruntergeladen:", wxDefaultPosition,
                                 wxDefaultSize, 0, "staticText"),
                0, wxEXPAND);
    column->AddSpacer(4);
    nameText = new wxStaticText(this, wxID_ANY, "Datei wird heruntergeladen", wxDefaultPosition,
                                wxDefaultSize, 0, "staticText");
    column->Add(nameText, 0, wxEXPAND);
    gauge = new wxGauge(this, wxID_ANY, ToGauge(totalBytes), wxDefaultPosition, wxDefaultSize,
                        wxGA_HORIZONTAL, wxDefaultValidator, "gauge");
    column->Add(gauge, 0, wxEXPAND);
    column->AddSpacer(8);
    cancelButton = new wxButton(this, kCancelButtonId, "Abbrechen", wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, "button");
    column->Add(cancelButton, 0, wxEXPAND);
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
    // Posted, not called directly: the first step should run in the modal loop, because it may
    // already call EndModal.
    PostNextFile();
}

MultiDownloadDialog::~MultiDownloadDialog() = default;

int MultiDownloadDialog::ToGauge(uint64_t bytes) const
{
    // Capped at the total before the shift, so the value can't exceed the gauge's range, which was
    // made with the same shift.
    return static_cast<int>(std::min(bytes, totalBytes) >> gaugeShift);
}

void MultiDownloadDialog::PostNextFile()
{
    PostProgressEvent(this, EVT_PACKAGE_DOWNLOAD_NEXT, 0, 0);
}

void MultiDownloadDialog::FileDone()
{
    ++index;
    doneBytes += current->GetSize();
    gauge->SetValue(ToGauge(doneBytes));
    // Going through the event queue keeps the stack flat when many files in a row are already
    // present, and lets the window handle other events between them.
    PostNextFile();
}

void MultiDownloadDialog::OnNextFile(wxCommandEvent&)
{
    // A package without objects ends here at once, as a success.
    if (index >= objects.size()) {
        EndModal(wxID_OK);
        return;
    }
    current = objects[index];
    // Emptied first, so that a failure before the new path is known can't make Fail delete the
    // previous object's finished file.
    target.clear();
    TemplateCatalogue* catalogue =
        GetApplication() ? GetApplication()->GetTemplateCatalogue() : nullptr;
    // The package folder is made here; an unsafe package or object name
    // gives no path, and the object fails before any request.
    if (catalogue && current->GetPackage() &&
        !catalogue->GetPackageDirectory(*current->GetPackage()).empty())
        target = catalogue->GetObjectFilePath(*current);
    if (target.empty()) {
        Fail(kFailedMessage);
        return;
    }
    // A file with the declared size and hash counts as done without a request, so a repeated run
    // fetches only what is absent or doesn't match.
    if (wxFileName::FileExists(target) &&
        CheckFileMD5(target, current->GetSize(), current->GetHash())) {
        FileDone();
        return;
    }
    const wxString& baseURL = current->GetPackage()->GetBaseURL();
    if (!IsPackageSourceAllowed(baseURL)) {
        Fail(kFailedMessage);
        return;
    }
    nameText->SetLabel(current->GetDisplayName());
    download = CreateFileDownload(MakePackageFileUrl(baseURL, current->GetName()), "", "");
    download->SetTimeout(GetDownloadTimeout());
    // The list declares the size: a byte beyond it fails the object at once.
    download->SetSizeLimit(current->GetSize());
    download->SetTimeLimit(GetFileTimeLimit(current->GetSize()));
    if (!download->StartDownload(target, this, EVT_PACKAGE_DOWNLOAD_FINISHED,
                                 EVT_PACKAGE_DOWNLOAD_PROGRESS, kProgressScale))
        PostProgressEvent(this, EVT_PACKAGE_DOWNLOAD_FINISHED, 0, 0);
}

void MultiDownloadDialog::OnProgress(wxCommandEvent& event)
{
    ++progressEvents;
    if (!current)
        return;
    // 64-bit: an object may be larger than an int can count.
    const uint64_t thousandths = static_cast<uint64_t>(std::max(event.GetInt(), 0));
    // Half the scale is added to round to the nearest byte: 333 thousandths of 1500 bytes give
    // (499500 + 500) / 1000 = 500.
    const uint64_t share = (thousandths * current->GetSize() + kProgressScale / 2) / kProgressScale;
    gauge->SetValue(ToGauge(doneBytes + share));
    // Set only when it differs, which spares a redraw on each progress event.
    if (nameText->GetLabel() != current->GetDisplayName())
        nameText->SetLabel(current->GetDisplayName());
}

void MultiDownloadDialog::OnFinished(wxCommandEvent& event)
{
    if (download) {
        // The transfer is waited for and released before its file is checked or removed, and
        // before the next object reuses the member.
        download->Wait();
        download.reset();
    }
    if (event.GetInt() == 0) {
        Fail(kFailedMessage);
        return;
    }
    // A transfer reported as complete must still match the size and hash from the list; a mismatch
    // gets its own message.
    if (!CheckFileMD5(target, current->GetSize(), current->GetHash())) {
        Fail(kCorruptMessage);
        return;
    }
    FileDone();
}

void MultiDownloadDialog::OnCancel(wxCommandEvent&)
{
    cancelButton->Disable();
    // The stopped transfer still sends its failed finished event, which
    // removes the partial file and ends the run.
    if (download)
        download->Cancel();
}

void MultiDownloadDialog::Fail(const wxString& message)
{
    // Removes the partial or mismatching file, so that it isn't left behind under the object's
    // name; there is nothing to remove when no path was found.
    if (!target.empty())
        wxRemoveFile(target);
    ShowMessageBox(message, wxString(), wxOK | wxICON_WARNING, this);
    EndModal(wxID_CANCEL);
}
