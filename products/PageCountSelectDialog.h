// The page-count page of the "Kestrevia" photo-book wizard: the priced page
// counts of the chosen format and cover for one copy, the record's count
// preselected. Moving on creates the record's book.
#pragma once

#include "shell/MainDialogPlugin.h"

class ProductSettings;
class wxListBox;

class PageCountSelectDialog : public MainDialogPlugin {
public:
    PageCountSelectDialog(GuiStyle* style, MainDialog* host, ProductSettings* settings);

    // Refills the rows "%u Seiten (%s)"; without prices the list is empty.
    void OnEnter() override;
    // The selected count becomes the record's; true when the book was made.
    bool OnNext() override;

private:
    void OnSelected(wxCommandEvent& event);

    ProductSettings* settings_;
    wxListBox* control_;
};
