// The first page of the flipchart wizard in the form style: the kind (a
// flipchart format), the size (a cover of the chosen format; only its own
// are listed) and the quantity with its price, each in its own group.
// "Weiter >" makes the flipchart and stores the quantity on it.
#pragma once

#include "shell/MainDialogPlugin.h"
#include "products/ChoiceGroups.h"

class ProductSettings;

class NewFlipchartDialog : public MainDialogPlugin {
public:
    // `headline` is not shown: the page has no headline.
    NewFlipchartDialog(ProductSettings* settings, GuiStyle* style, MainDialog* host,
                       const wxString& headline);

    bool OnNext() override;
    void OnButton(wxCommandEvent& event);

    // The chosen format's name, the chosen cover's name, the chosen copy
    // count; empty or 0 while none is chosen.
    wxString GetSelectedKind() const;
    wxString GetSelectedSize() const;
    unsigned GetSelectedQuantity() const;

    const ChoiceGroups& GetGroups() const { return groups_; }

private:
    ProductSettings* settings_;
    ChoiceGroups groups_;

    wxDECLARE_CLASS(NewFlipchartDialog);
    wxDECLARE_EVENT_TABLE();
};
