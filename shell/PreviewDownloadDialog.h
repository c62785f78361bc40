// Fetches the preview pictures of template objects that are not on disk
// yet, one after the other, while a gauge counts the objects. Used by the
// template selection pages and the template-background chooser.
//
// Use: construct with the list (borrowed; the caller deletes it after),
// ShowModal: always wxID_OK once every object was handled. Objects without
// a preview name, with a preview already present, without a safe path or
// from a refused base address are skipped; a failed preview is removed and
// skipped silently.
#pragma once

#include "resources/TemplateLists.h"

#include <wx/dialog.h>

#include <memory>

class FileDownload;
class TemplateObject;
class wxGauge;
class wxStaticText;

class PreviewDownloadDialog : public wxDialog {
public:
    PreviewDownloadDialog(TemplateObjectList* objects, wxWindow* parent, const wxString& title);
    ~PreviewDownloadDialog() override;

    void OnNextFile(wxCommandEvent& event);
    void OnFinished(wxCommandEvent& event);

private:
    void PostNextFile();
    void FileDone();

    TemplateObjectList* objects_;
    TemplateObject* current_ = nullptr;
    unsigned index_ = 0;
    wxGauge* gauge_ = nullptr;
    wxStaticText* nameText_ = nullptr;
    wxString target_;
    std::unique_ptr<FileDownload> download_;
};
