// Shows a text of the client configuration in a read-only, scrolling field
// with one "Schließen" button: the imprint ("Impressum"), and the help texts
// after a new product or for a product from a template package.
//
// Use: construct, ShowModal, destroy; it ends with wxID_CANCEL ("Schließen"
// or Escape). The imprint variant (`full`) appends the version, the client,
// the credits and a short system report to the text.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include <cstdint>

class GuiStyle;

class ImprintDialog : public wxDialog {
public:
    // What the imprint's system report shows of the running machine.
    struct SystemReport {
        int displayDpi = 0;       // from the monitor's size
        int fontDpi = 0;          // the screen's logical resolution
        int64_t largeImageThreshold = 0; // pixels
        uint64_t largeImageBudget = 0;   // pixels
        uint64_t smallImageBudget = 0;   // pixels
        wxString dictionaryCredit;       // the spell checker's line; "" without dictionary
    };

    ImprintDialog(const wxString& resourceName, bool full, GuiStyle* style, wxWindow* parent,
                  const wxString& title);

    // The facts of this machine and run.
    static SystemReport ReadSystemReport();
    // The dialog's text: the resource string with every "${address}" replaced
    // by the current price list's address ("" when there are no current
    // prices: asking for them happens only when the text needs them), and in
    // the full variant the version, client, credits and `report`.
    static wxString BuildText(const wxString& resourceName, bool full,
                              const SystemReport& report);
};
