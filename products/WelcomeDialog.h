// The start page of every client whose skin is not "Kestrevia": a welcome
// picture with links to the client's web pages and the imprint, the
// shipment note, the price list's message and a headline, one picture
// button per product kind the client's layouts offer, and the recently
// opened book files with buttons to open or delete the marked one, open
// another file, open the cart or quit.
//
// Use: make it with its host, add it as the host's only page and show the
// host; read GetChosenFile after code 6011. The page is built afresh for
// every showing, so the list, the message and the products are those of
// that moment. Deleting a book file, opening a web page and showing the
// imprint are its only effects.
#pragma once

#include "products/EntryDialog.h"

class ImageListBox;
class wxSizer;

class WelcomeDialog : public EntryDialog {
public:
    // Ids of the page's own controls; the product buttons use 6000 plus
    // their product type, "Programm beenden" the host's cancel.
    enum : int {
        kOpenMarked = 6007,
        kDeleteMarked = 6009,
        kRecentFiles = 6011,
        kHomepage = 6012,
        kCooperation = 6013,
        kTutorial = 6014,
        kImprint = 6015,
    };

    WelcomeDialog(GuiStyle* style, MainDialog* host);

    // Lists the files of the document manager's history that still exist as
    // regular files, most recent first, each with its history position as
    // value, and marks the first.
    void FillRecentFiles();

    ImageListBox* GetRecentFiles() const { return recentFiles_; }

    void OnProduct(wxCommandEvent& event);
    void OnOpenMarkedFile(wxCommandEvent& event);
    void OnDeleteFile(wxCommandEvent& event);
    void OnHomepage(wxCommandEvent& event);
    void OnCooperation(wxCommandEvent& event);
    void OnTutorial(wxCommandEvent& event);
    void OnImprint(wxCommandEvent& event);

private:
    wxSizer* BuildLinkRow(GuiStyle* style);
    wxSizer* BuildInformation(GuiStyle* style);
    wxSizer* BuildRecentFiles(GuiStyle* style);
    wxSizer* BuildProducts(GuiStyle* style);
    // Opens the address under `key`; tells the user when that fails.
    void OpenLink(const wxString& key);

    ImageListBox* recentFiles_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Whether one of the client's page layouts, in layout-file order, is of
// product type `type`.
bool HasPageLayoutOfType(int type);
