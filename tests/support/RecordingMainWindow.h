// A main window for tests of code that tells the main window about its
// document: it records every call by name, in order, and owns a hidden frame
// that serves as the dialogs' parent. Install it with
// GetApplication()->SetMainWindow(&window) and take it away again at the end
// of the test.
#pragma once

#include "shell/MainWindowInterface.h"

#include <wx/string.h>

#include <vector>

class RecordingMainWindow : public MainWindowInterface {
public:
    RecordingMainWindow();
    ~RecordingMainWindow() override;

    void AttachDocument(BookDocument* document) override;
    void DetachDocument(BookDocument* document) override;
    void UpdateTitle() override;
    void UpdateUsedImageMarks(BookDocument* document) override;
    void ShowProductInfo(BookDocument* document) override;
    void EditPage(int page) override;
    wxFrame* GetFrame() override { return frame_; }

    // "AttachDocument", "DetachDocument", "UpdateTitle", "UpdateUsedImageMarks",
    // "ShowProductInfo", "EditPage <page>".
    const std::vector<wxString>& Calls() const { return calls_; }
    // How often `name` was called.
    size_t Count(const wxString& name) const;
    void Clear() { calls_.clear(); }
    BookDocument* GetAttached() const { return attached_; }

private:
    wxFrame* frame_;
    std::vector<wxString> calls_;
    BookDocument* attached_ = nullptr;
};
