#include "app/shell/PreviewDownloadDialog.h"

#include "app/shell/Application.h"
#include "app/shell/DownloadLimits.h"
#include "app/shell/DownloadTimeout.h"
#include "app/shell/PackageFileSource.h"
#include "foundation/EventProgressMonitor.h"
#include "order/transfer/TransferSetup.h"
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

wxDEFINE_EVENT(EVT_PREVIEW_DOWNLOAD_NEXT, wxCommandEvent);
wxDEFINE_EVENT(EVT_PREVIEW_DOWNLOAD_FINISHED, wxCommandEvent);

} // namespace

PreviewDownloadDialog::PreviewDownloadDialog(TemplateObjectList* objects, wxWindow* parent,
                                             const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCLIP_CHILDREN | wxBORDER_NONE, "textBox"),
      objects(objects)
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
    nameText = new wxStaticText(this, wxID_ANY, "Datei wird heruntergeladen", wxDefaultPosition,
                                wxDefaultSize, 0, "staticText");
    column->Add(nameText, 0, wxEXPAND);
    const size_t count = objects ? objects->size() : 0;
    gauge = new wxGauge(this, wxID_ANY, static_cast<int>(std::min<size_t>(count, INT_MAX)),
                        wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL, wxDefaultValidator,
                        "gauge");
    column->Add(gauge, 0, wxEXPAND);
    column->AddSpacer(4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(4);
    row->Add(column, 1, wxEXPAND);
    row->AddSpacer(4);
    SetSizerAndFit(row);

    Bind(EVT_PREVIEW_DOWNLOAD_NEXT, &PreviewDownloadDialog::OnNextFile, this);
    Bind(EVT_PREVIEW_DOWNLOAD_FINISHED, &PreviewDownloadDialog::OnFinished, this);

    Centre(wxBOTH);
    PostNextFile();
}

PreviewDownloadDialog::~PreviewDownloadDialog() = default;

void PreviewDownloadDialog::PostNextFile()
{
    PostProgressEvent(this, EVT_PREVIEW_DOWNLOAD_NEXT, 0, 0);
}

void PreviewDownloadDialog::FileDone()
{
    ++index;
    gauge->SetValue(static_cast<int>(std::min<unsigned>(index, INT_MAX)));
    PostNextFile();
}

void PreviewDownloadDialog::OnNextFile(wxCommandEvent&)
{
    if (!objects || index >= objects->size()) {
        EndModal(wxID_OK);
        return;
    }
    current = (*objects)[index];
    target.clear();
    TemplateCatalogue* catalogue =
        GetApplication() ? GetApplication()->GetTemplateCatalogue() : nullptr;
    // The catalogue answers "" for an empty or unsafe preview name.
    if (catalogue && current->GetPackage() &&
        !catalogue->GetPackageDirectory(*current->GetPackage()).empty())
        target = catalogue->GetObjectPreviewPath(*current);
    const wxString baseURL = current->GetPackage() ? current->GetPackage()->GetBaseURL() : "";
    if (target.empty() || wxFileName::FileExists(target) || !IsPackageSourceAllowed(baseURL)) {
        FileDone();
        return;
    }
    nameText->SetLabel(current->GetDisplayName());
    download = CreateFileDownload(MakePackageFileUrl(baseURL, current->GetPreviewImage()), "", "");
    download->SetTimeout(GetDownloadTimeout());
    download->SetSizeLimit(kPreviewDownloadLimit);
    download->SetTimeLimit(GetAnswerTimeLimit());
    if (!download->StartDownload(target, this, EVT_PREVIEW_DOWNLOAD_FINISHED, 0, 100))
        PostProgressEvent(this, EVT_PREVIEW_DOWNLOAD_FINISHED, 0, 0);
}

void PreviewDownloadDialog::OnFinished(wxCommandEvent& event)
{
    if (download) {
        download->Wait();
        download.reset();
    }
    // A failed preview is skipped silently; what arrived of it goes.
    if (event.GetInt() == 0)
        wxRemoveFile(target);
    FileDone();
}
