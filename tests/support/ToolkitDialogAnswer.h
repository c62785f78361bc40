// Answers the toolkit's message dialogs a program opens while a screen walk
// drives it, without showing them: each one (the document manager's "save
// the changes?") is answered "No", or "OK" when it asks nothing; its text
// is kept. Every other modal dialog shows as usual. Lives as long as the
// object.
#pragma once

#include <wx/modalhook.h>
#include <wx/string.h>

#include <vector>

class ToolkitDialogAnswer : public wxModalDialogHook {
public:
    ToolkitDialogAnswer();
    ~ToolkitDialogAnswer() override;

    const std::vector<wxString>& Messages() const { return messages_; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::vector<wxString> messages_;
};
