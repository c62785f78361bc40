// Installs a design-template package: fetches every object file of the
// package that is not on disk with the right size and MD5 digest yet, one
// after the other, into the package's folder, while a gauge counts the
// bytes. Used when a template's package is not installed yet.
//
// Use: construct with the package, ShowModal. wxID_OK: every object is
// present and verified (the caller then marks the package installed and
// saves the catalogue). wxID_CANCEL: an object failed or "Abbrechen" was
// clicked; a message has been shown, the failed object's file is removed
// and the objects before it stay.
//
// Every step runs in the dialog's modal loop: the dialog posts itself a
// next-file event per object, and the transfer reports by queued events.
// Targets come only from the catalogue's checked paths, and the base
// address only when the plain-http rule allows it; either failing fails the
// object before any request.
#pragma once

#include "resources/TemplateLists.h"

#include <wx/dialog.h>

#include <cstdint>
#include <memory>

class FileDownload;
class TemplateObject;
class TemplatePackage;
class wxButton;
class wxGauge;
class wxStaticText;

class MultiDownloadDialog : public wxDialog {
public:
    // The window id of the "Abbrechen" button.
    static constexpr int kCancelButtonId = 6000;

    MultiDownloadDialog(TemplatePackage* package, wxWindow* parent, const wxString& title);
    ~MultiDownloadDialog() override;

    void OnNextFile(wxCommandEvent& event);
    // The gauge: the bytes of the finished objects plus the current one's
    // share.
    void OnProgress(wxCommandEvent& event);
    void OnFinished(wxCommandEvent& event);
    // Disables itself; stops a running transfer, which then fails.
    void OnCancel(wxCommandEvent& event);

    // How many progress events arrived. Kept for the package-download benchmark
    // only: the transfer thread posts them straight to this dialog under an
    // event type of its own, so nothing outside the dialog can count them.
    uint64_t GetProgressEventCount() const { return progressEvents_; }

private:
    void PostNextFile();
    void FileDone();
    // Removes the current object's file, tells the user and ends with
    // wxID_CANCEL.
    void Fail(const wxString& message);
    int ToGauge(uint64_t bytes) const;

    TemplatePackage* package_;
    TemplateObjectList objects_;
    TemplateObject* current_ = nullptr;
    uint64_t totalBytes_ = 0;
    uint64_t doneBytes_ = 0;
    unsigned index_ = 0;
    // wxGauge counts in int: large packages are shown in coarser units.
    unsigned gaugeShift_ = 0;
    wxGauge* gauge_ = nullptr;
    wxStaticText* nameText_ = nullptr;
    wxButton* cancelButton_ = nullptr;
    wxString target_;
    std::unique_ptr<FileDownload> download_;
    uint64_t progressEvents_ = 0;
};
