// The template page that ends the picture-page wizards (client style
// "Kestrevia"): a chooser of the empty entry and the design templates made
// for the book the wizard made; a click on an entry moves on at once. The
// picture button cancels the wizard through the host.
#pragma once

#include "shell/MainDialogPlugin.h"

class ItemChooser;
class ProductSettings;

class TemplateSelectDialog2 : public MainDialogPlugin {
public:
    TemplateSelectDialog2(ProductSettings* settings, GuiStyle* style, MainDialog* host,
                          const wxString& emptyLabel, const wxString& emptyImageKey);

    // Refills the chooser for the record's current book.
    void OnEnter() override;
    // The empty entry changes nothing; a template is applied to the record.
    bool OnNext() override;

    void OnChooser(wxCommandEvent& event);

    ItemChooser* GetChooser() const { return chooser_; }
    const wxString& GetEmptyImageKey() const { return emptyImageKey_; }

private:
    ProductSettings* settings_;
    wxString emptyLabel_;
    // Kept with the page; the chooser shows no pictures.
    wxString emptyImageKey_;
    ItemChooser* chooser_ = nullptr;

    wxDECLARE_CLASS(TemplateSelectDialog2);
    wxDECLARE_EVENT_TABLE();
};
