/*
 * Offers the content layouts of the format of the book in the shared settings and applies the
 * chosen one to all content pages in one go. The book must have been created before this page is
 * entered, or the chooser stays empty. Refilling on entry matters because the book may have
 * another format by then.
 */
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
    : MainDialogPlugin(style, host), settings_(settings)
{
    auto* text =
        new InfoPanel(style, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, "InfoPanel");
    text->minLines = 2;
    text->SetText(L"Bitte wählen Sie ein Layout für Ihr Vellora. Sie können einzelne Seiten "
                  L"später jederzeit frei gestalten.");
    control_ = style->CreateItemChooser(this, kLayoutChooserId);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(style->CreateDialogButton(this, wxID_OK, "Buch gestalten"));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(12);
    column->Add(text, 0, wxEXPAND);
    column->AddSpacer(20);
    column->Add(control_, 0, wxALIGN_CENTRE_HORIZONTAL);
    // The stretch takes the spare height, so the chooser keeps its own size and the button stays
    // at the bottom.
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
    control_->Clear();
    if (settings_->book == nullptr)
        return;
    const PageLayout* format = settings_->book->GetRoot()->GetPageLayout();
    // The items hold pointers into the format's own list. The cast only satisfies the untyped item
    // data; OnNext reads them back as const.
    for (const ContentLayout& layout : format->GetContentLayouts())
        control_->AddItem(layout.GetDisplayName(), const_cast<ContentLayout*>(&layout));
    control_->Refresh(); // adding paints nothing by itself
}

bool LayoutSelectDialog::OnNext()
{
    const auto* layout =
        static_cast<const ContentLayout*>(control_->GetItemData(control_->selection));
    if (settings_->book == nullptr || layout == nullptr)
        return false;
    BookRoot* root = settings_->book->GetRoot();
    // A book with no content pages passes the loop untouched, and the method still answers true.
    for (unsigned i = 0; i < root->GetPageCount(); ++i)
        root->GetPage(i)->ApplyContentLayout(layout);
    return true;
}
