/*
 * Registers a function that answers the document's page-count question with a modal
 * ChangePriceDialog on the stack.
 */
#include "dialogs/PageCountQuestion.h"

#include "shell/Application.h"
#include "dialogs/ChangePriceDialog.h"
#include "document/PageCountRequest.h"

namespace {

// Fills choice only after wxID_OK; otherwise it returns false and choice keeps its values.
bool AskWithChangePriceDialog(Book& book, PriceModel& prices, wxWindow* parent,
                              PageCountChoice& choice)
{
    ChangePriceDialog dialog(&book, &prices, GetApplication()->GetSkin(), parent,
                             wxString::FromUTF8("Seitenzahl ändern"));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    choice.pageCount = dialog.GetPageCount();
    choice.printPageNumbers = dialog.GetPrintPageNumbers();
    return true;
}

} // namespace

void InstallChangePriceDialog()
{
    SetAskPageCount(AskWithChangePriceDialog);
}
