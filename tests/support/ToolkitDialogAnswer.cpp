/*
 * Registers itself as a modal hook for its lifetime; Enter's result replaces showing the dialog,
 * except wxID_NONE, which lets it show.
 */
#include "tests/support/ToolkitDialogAnswer.h"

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
    auto* message = dynamic_cast<wxMessageDialog*>(dialog);
    if (!message)
        return wxID_NONE;
    messages_.push_back(message->GetMessage());
    return message->HasFlag(wxYES_NO) ? wxID_NO : wxID_OK;
}

void ToolkitDialogAnswer::Exit(wxDialog*)
{
}
