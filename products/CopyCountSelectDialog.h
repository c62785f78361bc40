// The quantity page of the "Kestrevia" card, canvas and flipchart wizards:
// the priced quantities of the chosen format and cover, the first
// preselected. Moving on creates the record's book and stores the quantity
// in it.
#pragma once

#include "shell/MainDialogPlugin.h"

class ProductSettings;
class wxListBox;

class CopyCountSelectDialog : public MainDialogPlugin {
public:
    CopyCountSelectDialog(GuiStyle* style, MainDialog* host, ProductSettings* settings);

    // Refills the rows "%u Stück (%s)", priced at the made book's page count
    // (GetQuantityPrice); without prices the list is empty.
    void OnEnter() override;
    // Page count 0, a new book and its "copyCount"; true when the book was
    // made.
    bool OnNext() override;

private:
    void OnSelected(wxCommandEvent& event);

    ProductSettings* settings_;
    wxListBox* control_;
};
