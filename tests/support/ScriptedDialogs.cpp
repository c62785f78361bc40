/*
 * Enter is called as a dialog is about to run modally; it records the class name, takes the front
 * step and returns that step's code. Any code but wxID_NONE makes ShowModal return at once without
 * showing the dialog.
 */
#include "tests/support/ScriptedDialogs.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

ScriptedDialogs::ScriptedDialogs()
{
    Register();
}

ScriptedDialogs::~ScriptedDialogs()
{
    Unregister();
}

void ScriptedDialogs::AddAnswer(int code)
{
    Add([code](wxDialog*) { return code; });
}

int ScriptedDialogs::Enter(wxDialog* dialog)
{
    seen_.push_back(dialog->GetClassInfo()->GetClassName());
    if (steps_.empty())
        return wxID_CANCEL;
    const Step step = std::move(steps_.front());
    // Removed before it runs, so a dialog opened from inside the step takes the following one.
    steps_.pop_front();
    const int code = step(dialog);
    return code == wxID_NONE ? wxID_CANCEL : code;
}

void ScriptedDialogs::Exit(wxDialog*) {}

bool ScriptedDialogs::ChooseFile(wxDialog* dialog, const wxString& path)
{
    auto* files = wxDynamicCast(dialog, wxFileDialog);
    if (!files)
        return false;
    files->SetPath(path);
    // An unshown GTK chooser names no file, but takes the folder and name.
    const wxFileName chosen(path);
    return files->GetPath() == path ||
           (files->GetDirectory() == chosen.GetPath() && files->GetFilename() == chosen.GetFullName());
}
