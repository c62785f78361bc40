// The first page of the three card wizards in the form style: the kind of
// card, its size (a card format of that kind, with a postage note for small
// formats) and the quantity with its price. "Weiter >" makes the card in
// the chosen format's first cover; its kind follows the format, so a run
// started as a postcard may end as a folding card.
#pragma once

#include "shell/MainDialogPlugin.h"
#include "products/ChoiceGroups.h"

class ProductSettings;
class wxStaticText;

class NewPostcardDialog : public MainDialogPlugin {
public:
    // Both page sides below this (in layout units) cost higher postage.
    static constexpr uint32_t kPostageLimit = 1748;

    NewPostcardDialog(ProductSettings* settings, GuiStyle* style, MainDialog* host,
                      const wxString& headline);

    bool OnNext() override;
    void OnButton(wxCommandEvent& event);

    // The chosen format's name and its first cover's; the chosen copy
    // count. Empty or 0 while none is chosen.
    wxString GetSelectedFormat() const;
    wxString GetSelectedCover() const;
    unsigned GetSelectedQuantity() const;

    const ChoiceGroups& GetGroups() const { return groups_; }
    wxStaticText* GetPostageNote() const { return postageNote_; }

private:
    void ChooseSize(LargeCustomButton* size);

    ProductSettings* settings_;
    ChoiceGroups groups_;
    wxStaticText* postageNote_ = nullptr;

    wxDECLARE_CLASS(NewPostcardDialog);
    wxDECLARE_EVENT_TABLE();
};
