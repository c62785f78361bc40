// Answers the toolkit's own dialogs a program opens while a screen walk
// drives it, without showing them: each file dialog gets the next path of
// the list (and shows, for the walk to fill in, when none is left; GTK's
// chooser names no file unless it was shown), and each message dialog
// (the document manager's "save the changes?") is answered "No", or "OK"
// when it asks nothing; its text is kept. Every other modal dialog shows as
// usual. Lives as long as the object.
#pragma once

#include <wx/modalhook.h>
#include <wx/string.h>

#include <deque>
#include <vector>

class ToolkitDialogAnswer : public wxModalDialogHook {
public:
    ToolkitDialogAnswer();
    ~ToolkitDialogAnswer() override;

    void AddPath(const wxString& path) { paths_.push_back(path); }
    const std::vector<wxString>& Messages() const { return messages_; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::deque<wxString> paths_;
    std::vector<wxString> messages_;
};
