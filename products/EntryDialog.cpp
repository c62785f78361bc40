#include "products/EntryDialog.h"

#include "controls/GuiStyle.h"
#include "document/MenuShortcuts.h"
#include "products/ProductSelectDialog.h"
#include "products/WelcomeDialog.h"

#include <wx/accel.h>

#include <utility>
#include <vector>

EntryDialog::EntryDialog(GuiStyle* style, MainDialog* host) : MainDialogPlugin(style, host)
{
    // The start page is a dialog of its own, which the main window's keys do
    // not reach. The two that mean something here do what they do there:
    // the key of "Andere Datei öffnen..." opens another file, the key of
    // "Programm beenden" quits.
    const std::pair<int, int> keys[] = {{wxID_OPEN, kOpenOther}, {wxID_EXIT, wxID_CANCEL}};
    std::vector<wxAcceleratorEntry> entries;
    for (const auto& [command, code] : keys) {
        if (const MenuShortcut* shortcut = FindShortcut(&MenuShortcut::command, command))
            entries.emplace_back(shortcut->flags, shortcut->keyCode, code);
    }
    SetAcceleratorTable(wxAcceleratorTable(int(entries.size()), entries.data()));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { EndModal(kOpenOther); }, kOpenOther);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { EndModal(0); }, wxID_CANCEL);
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
