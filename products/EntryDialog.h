// The common base of the start pages that the start handler shows, as the
// only page of a wizard host, whenever no document is open. A start page
// ends its host with a code the start handler acts on:
//   6000 + product type  a new product of that type
//   6008                 the open-file dialog
//   6010                 the cart
//   6011                 the file GetChosenFile names
//   0                    quit
// The pages change no document themselves. The main window's keys for
// "Andere Datei öffnen..." (6008) and "Programm beenden" (0) work on them too.
#pragma once

#include "shell/MainDialogPlugin.h"

#include <wx/string.h>

class EntryDialog : public MainDialogPlugin {
public:
    enum : int {
        kNewProduct = 6000, // plus the product type
        kOpenOther = 6008,
        kOpenCart = 6010,
        kOpenChosen = 6011,
    };
    // The code of the button that starts a product of `type`.
    static constexpr int NewProductCode(int type) { return kNewProduct + type; }

    // The start page of the client's skin, made on `host`: the product
    // selection page for the "Kestrevia" skin, the welcome page for every
    // other. The caller adds it to the host.
    static EntryDialog* Create(GuiStyle* style, MainDialog* host);

    // Called by the start handler when a file arrives while the page is
    // shown: remembers `path` and ends the host with 6011.
    void OpenFile(const wxString& path);
    // The file to open after code 6011; empty before one was chosen.
    const wxString& GetChosenFile() const { return chosenFile_; }

protected:
    // Only the start pages make one.
    EntryDialog(GuiStyle* style, MainDialog* host);

    wxString chosenFile_;
};
