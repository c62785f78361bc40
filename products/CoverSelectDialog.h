// The cover page of the "Kestrevia" photo-book and flipchart wizards: the
// covers of the chosen format in file order, refilled on every entry and
// chosen with one click.
#pragma once

#include "shell/MainDialogPlugin.h"

class ItemChooser;
class ProductSettings;

class CoverSelectDialog : public MainDialogPlugin {
public:
    CoverSelectDialog(GuiStyle* style, MainDialog* host, ProductSettings* settings);

    void OnEnter() override;
    // Writes the chosen cover's name; keeps the page when none is chosen.
    bool OnNext() override;

private:
    void OnChoice(wxCommandEvent& event);

    ProductSettings* settings_;
    ItemChooser* control_;
};
