#include "products/EntryDialog.h"

#include "controls/GuiStyle.h"
#include "products/ProductSelectDialog.h"
#include "products/WelcomeDialog.h"

EntryDialog::EntryDialog(GuiStyle* style, MainDialog* host) : MainDialogPlugin(style, host)
{
}

void EntryDialog::OpenFile(const wxString& path)
{
    chosenFile_ = path;
    EndModal(kOpenChosen);
}

EntryDialog* EntryDialog::Create(GuiStyle* style, MainDialog* host)
{
    if (style->GetVariant() == GuiStyle::kKestreviaVariant)
        return new ProductSelectDialog(style, host);
    return new WelcomeDialog(style, host);
}
