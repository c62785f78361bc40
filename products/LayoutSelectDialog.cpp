#include "products/LayoutSelectDialog.h"

#include "controls/CustomButton2.h"
#include "controls/GuiStyle.h"
#include "controls/InfoPanel.h"
#include "controls/ItemChooser.h"
#include "model/Book.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "products/ProductSettings.h"
#include "resources/ContentLayout.h"
#include "resources/PageLayout.h"

#include <wx/sizer.h>

LayoutSelectDialog::LayoutSelectDialog(GuiStyle* style, MainDialog* host,
                                       ProductSettings* settings)
    : MainDialogPlugin(style, host), settings(settings)
{
    auto* text =
        new InfoPanel(style, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, "InfoPanel");
    text->minLines = 2;
    text->SetText(L"Bitte wählen Sie ein Layout für Ihr Vellora. Sie können einzelne Seiten "
                  L"später jederzeit frei gestalten.");
    control = style->CreateItemChooser(this, kLayoutChooserId);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(style->CreateDialogButton(this, wxID_OK, "Buch gestalten"));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(12);
    column->Add(text, 0, wxEXPAND);
    column->AddSpacer(20);
    column->Add(control, 0, wxALIGN_CENTRE_HORIZONTAL);
    column->AddStretchSpacer();
    column->Add(buttons, 0, wxEXPAND);
    column->AddSpacer(20);
    auto* frame = new wxBoxSizer(wxHORIZONTAL);
    frame->AddSpacer(40);
    frame->Add(column, 1, wxEXPAND);
    frame->AddSpacer(40);
    SetSizer(frame);
}

void LayoutSelectDialog::OnEnter()
{
    control->Clear();
    if (settings->book == nullptr)
        return;
    const PageLayout* format = settings->book->GetRoot()->GetPageLayout();
    for (const ContentLayout& layout : format->GetContentLayouts())
        control->AddItem(layout.GetDisplayName(), const_cast<ContentLayout*>(&layout));
    control->Refresh(); // adding paints nothing by itself
}

bool LayoutSelectDialog::OnNext()
{
    const auto* layout =
        static_cast<const ContentLayout*>(control->GetItemData(control->selection));
    if (settings->book == nullptr || layout == nullptr)
        return false;
    BookRoot* root = settings->book->GetRoot();
    for (unsigned i = 0; i < root->GetPageCount(); ++i)
        root->GetPage(i)->ApplyContentLayout(layout);
    return true;
}
