#include "tests/support/ToolkitDialogAnswer.h"

#include "tests/support/ScriptedDialogs.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

ToolkitDialogAnswer::ToolkitDialogAnswer()
{
    Register();
}

ToolkitDialogAnswer::~ToolkitDialogAnswer()
{
    Unregister();
}

int ToolkitDialogAnswer::Enter(wxDialog* dialog)
{
    if (auto* message = dynamic_cast<wxMessageDialog*>(dialog)) {
        messages_.push_back(message->GetMessage());
        return message->HasFlag(wxYES_NO) ? wxID_NO : wxID_OK;
    }
    if (!dynamic_cast<wxFileDialog*>(dialog) || paths_.empty())
        return wxID_NONE;
    if (!ScriptedDialogs::ChooseFile(dialog, paths_.front()))
        return wxID_CANCEL;
    paths_.pop_front();
    return wxID_OK;
}

void ToolkitDialogAnswer::Exit(wxDialog*)
{
}
