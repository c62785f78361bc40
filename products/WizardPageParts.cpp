#include "products/WizardPageParts.h"

#include "controls/ControlDecorator.h"
#include "controls/CustomPanel.h"
#include "controls/GuiStyle.h"
#include "controls/InfoPanel.h"

WizardGroup MakeWizardGroup(GuiStyle* style, wxWindow* page, const wxString& label)
{
    ControlDecorator* frame = style->CreateGroupDecorator(page);
    frame->SetLabel(label);
    auto* content = new CustomPanel(style, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    "CustomPanel");
    frame->SetContent(content);
    return {frame, content};
}

InfoPanel* MakeWizardHeadline(GuiStyle* style, wxWindow* page, const wxString& text)
{
    auto* headline = new InfoPanel(style, page, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   "InfoPanel");
    wxFont font = headline->GetFont();
    font.SetPointSize(font.GetPointSize() * 3 / 2);
    headline->SetFont(font);
    headline->SetForegroundColour(style->GetHeadlineColour());
    headline->SetText(text);
    return headline;
}
