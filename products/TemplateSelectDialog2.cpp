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
    : MainDialogPlugin(style, host), settings(settings), emptyLabel(emptyLabel),
      emptyImageKey(emptyImageKey)
{
    BuildPicturePageForm(this, style, L"heading-template", wxID_CANCEL);
    chooser = AddPictureChooser(this, style);
}

void TemplateSelectDialog2::OnEnter()
{
    chooser->Clear();
    Layout();
    Refresh();
    const TemplateObjectList found = CollectTemplates(*settings, false, this);
    chooser->AddItem(emptyLabel, nullptr);
    for (TemplateObject* object : found)
        chooser->AddItem(object->GetDisplayName(), object);
    chooser->Refresh();
}

bool TemplateSelectDialog2::OnNext()
{
    auto* item = static_cast<TemplateObject*>(chooser->GetItemData(chooser->selection));
    auto* chosen = dynamic_cast<TemplateBook*>(item);
    if (chosen == nullptr)
        return true;
    return ApplyBookTemplate(this, *settings, *chosen);
}

void TemplateSelectDialog2::OnChooser(wxCommandEvent& /*event*/)
{
    Navigate(1);
}
