#include "products/EntryDialog.h"

EntryDialog::EntryDialog(GuiStyle* style, MainDialog* host) : MainDialogPlugin(style, host)
{
}

void EntryDialog::OpenFile(const wxString& path)
{
    chosenFile = path;
    EndModal(kOpenChosen);
}
