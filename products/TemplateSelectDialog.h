// The framed template page that ends the form-page wizards (before the
// automatic photo book's page in the photo-book wizard): a headline, an
// explanation and the template tiles, with "Abbrechen", "< Zurück" and
// "Gestalten". The user picks a design template for the book the wizard
// made, or the empty entry to keep it. With the record's automatic flag the
// tiles are design packages instead: the user picks a look, not a book.
#pragma once

#include "shell/MainDialogPlugin.h"

class ProductSettings;
class TemplateListBox;
class wxStaticText;

class TemplateSelectDialog : public MainDialogPlugin {
public:
    enum { kListId = 6000 };

    TemplateSelectDialog(ProductSettings* settings, GuiStyle* style, MainDialog* host,
                         const wxString& headline, const wxString& emptyLabel,
                         const wxString& emptyImageKey, bool showPageLimit);

    // Refills the tiles from the catalogue for the record's current book.
    // The empty entry is named after the kind the book is: the card page
    // makes any card kind in the run the start page chose.
    void OnEnter() override;
    // Empty entry: the book keeps no package. A package (automatic path):
    // its name once it is installed. A book template: applied to the record.
    bool OnNext() override;

    void OnButton(wxCommandEvent& event);

    TemplateListBox* GetList() const { return list_; }

private:
    void ShowEmptyLabel(const wxString& label);

    ProductSettings* settings_;
    TemplateListBox* list_ = nullptr;
    wxStaticText* explanation_ = nullptr;
    wxString emptyLabel_;
    bool showPageLimit_;

    wxDECLARE_CLASS(TemplateSelectDialog);
    wxDECLARE_EVENT_TABLE();
};
