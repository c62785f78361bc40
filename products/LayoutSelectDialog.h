// A page that gives every content page of the record's book one content
// layout of its format at once: an explanation, a chooser of the format's
// content layouts and the button "Buch gestalten". No wizard uses it yet.
#pragma once

#include "shell/MainDialogPlugin.h"

class ItemChooser;
class ProductSettings;

class LayoutSelectDialog : public MainDialogPlugin {
public:
    // The window id of the layout chooser.
    static constexpr int kLayoutChooserId = 6000;

    LayoutSelectDialog(GuiStyle* style, MainDialog* host, ProductSettings* settings);

    // Refills the chooser from the record's book's format.
    void OnEnter() override;
    // Applies the chosen layout to every content page; false without a
    // book or a chosen layout.
    bool OnNext() override;

private:
    ProductSettings* settings_;
    ItemChooser* control_;
};
