// The start page of the "Kestrevia" skin: a fixed picture layout with a
// heading, a chooser of five product kinds (photo book, calendar, postcard,
// greeting card, folding card; offered whatever layouts the client has)
// and three links to open a file, open the cart or quit. No recent files,
// web links or information texts.
//
// Use as the welcome page: make it with its host, add it as the host's only
// page, show the host and read GetChosenFile after code 6011.
#pragma once

#include "products/EntryDialog.h"

class ProductSelectDialog : public EntryDialog {
public:
    // The window id of the product chooser; its click reports the item.
    enum : int { kChooser = 6000 };

    ProductSelectDialog(GuiStyle* style, MainDialog* host);

    // Ends the host with 6000 plus the clicked item's index, which is the
    // item's product type.
    void OnChooser(wxCommandEvent& event);
    void OnLink(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
