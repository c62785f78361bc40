// Answers the toolkit's modal dialogs (wxDialog::ShowModal, the native file,
// colour and message dialogs) by script for the life of the object, through
// a wxModalDialogHook: a dialog is never shown; the next scripted step gets
// it and answers the code ShowModal returns, after setting whatever the
// caller will read from it (a file dialog's path, say).
//
// Use:
//   ScriptedDialogs dialogs;
//   dialogs.Add([&](wxDialog* dialog) {
//       ScriptedDialogs::ChooseFile(dialog, chosen);
//       return wxID_OK;
//   });
//   ... code that opens the dialog ...
//   EXPECT_EQ(dialogs.Seen().size(), 1u);
// A dialog that finds no step left is cancelled (wxID_CANCEL) and recorded,
// so a test never hangs on a dialog it did not expect. Answering wxID_NONE
// would show the dialog and is never done.
#pragma once

#include <wx/modalhook.h>
#include <wx/string.h>

#include <deque>
#include <functional>
#include <vector>

class wxDialog;

class ScriptedDialogs : public wxModalDialogHook {
public:
    using Step = std::function<int(wxDialog* dialog)>;

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void Add(Step step) { steps_.push_back(std::move(step)); }
    // Answers `code` to the next dialog, setting nothing.
    void AddAnswer(int code);

    // Puts `path` into a file dialog; false if the dialog does not take it.
    // GTK's chooser, never shown, keeps the folder and the name, while its
    // GetPath stays empty: code under test reads the folder when it has no
    // path.
    static bool ChooseFile(wxDialog* dialog, const wxString& path);

    // The class names of the dialogs met, in order.
    const std::vector<wxString>& Seen() const { return seen_; }
    size_t Pending() const { return steps_.size(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::deque<Step> steps_;
    std::vector<wxString> seen_;
};
