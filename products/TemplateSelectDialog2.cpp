/*
 * Offers the empty entry and the book templates in a chooser, where one click both selects and
 * moves on. OnEnter refills the chooser with the objects as item data, and OnNext gets the chosen
 * object back from that data.
 */
#include "products/TemplateSelectDialog2.h"

#include "controls/GuiStyle.h"
#include "controls/ItemChooser.h"
#include "products/PicturePageForm.h"
#include "products/ProductSettings.h"
#include "products/TemplateChoice.h"
#include "resources/TemplateBook.h"

wxIMPLEMENT_CLASS(TemplateSelectDialog2, MainDialogPlugin);

wxBEGIN_EVENT_TABLE(TemplateSelectDialog2, MainDialogPlugin)
    EVT_BUTTON(kPictureChoiceId, TemplateSelectDialog2::OnChooser)
wxEND_EVENT_TABLE()

TemplateSelectDialog2::TemplateSelectDialog2(ProductSettings* settings, GuiStyle* style,
                                             MainDialog* host, const wxString& emptyLabel,
                                             const wxString& emptyImageKey)
    : MainDialogPlugin(style, host), settings_(settings), emptyLabel_(emptyLabel),
      emptyImageKey_(emptyImageKey)
{
    BuildPicturePageForm(this, style, L"heading-template", wxID_CANCEL);
    chooser_ = AddPictureChooser(this, style);
}

void TemplateSelectDialog2::OnEnter()
{
    chooser_->Clear();
    Layout();
    Refresh();
    // The fixed false asks for book templates, whatever the record's automatic flag says.
    const TemplateObjectList found = CollectTemplates(*settings_, false, this);
    chooser_->AddItem(emptyLabel_, nullptr);
    for (TemplateObject* object : found)
        chooser_->AddItem(object->GetDisplayName(), object);
    chooser_->Refresh();
}

bool TemplateSelectDialog2::OnNext()
{
    // AddItem was given a TemplateObject pointer, so the data is cast back to that type before the
    // dynamic_cast. The empty entry's null stays null through both casts and ends in the plain
    // return.
    auto* item = static_cast<TemplateObject*>(chooser_->GetItemData(chooser_->selection));
    auto* chosen = dynamic_cast<TemplateBook*>(item);
    if (chosen == nullptr)
        return true;
    return ApplyBookTemplate(this, *settings_, *chosen);
}

void TemplateSelectDialog2::OnChooser(wxCommandEvent& /*event*/)
{
    Navigate(1);
}
