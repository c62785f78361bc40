/*
 * Makes a titled group frame and its content panel; the panel is the frame's child and goes with
 * it, and the caller places the frame and fills the panel.
 */
#include "products/WizardPageParts.h"

#include "controls/ControlDecorator.h"
#include "controls/CustomPanel.h"
#include "controls/GuiStyle.h"

WizardGroup MakeWizardGroup(GuiStyle* style, wxWindow* page, const wxString& label)
{
    ControlDecorator* frame = style->CreateGroupDecorator(page);
    frame->SetLabel(label);
    auto* content = new CustomPanel(style, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    "CustomPanel");
    frame->SetContent(content);
    return {frame, content};
}
