// The first picture page of a "Kestrevia" wizard: the formats of the
// record's product kind in layout-file order, chosen with one click.
#pragma once

#include "shell/MainDialogPlugin.h"

class ItemChooser;
class ProductSettings;

class PageLayoutSelectDialog : public MainDialogPlugin {
public:
    // The chooser is filled here and keeps its entries and selection for
    // the whole wizard.
    PageLayoutSelectDialog(GuiStyle* style, MainDialog* host, ProductSettings* settings);

    // Writes the chosen format's name; keeps the page when no format is
    // chosen.
    bool OnNext() override;

private:
    void OnChoice(wxCommandEvent& event);

    ProductSettings* settings_;
    ItemChooser* control_;
};
