#include "products/HeadlinePageFrame.h"

#include "app/shell/MainDialogPlugin.h"
#include "controls/CustomButton2.h"
#include "controls/GuiStyle.h"
#include "controls/InfoPanel.h"

#include <wx/sizer.h>

InfoPanel* BuildHeadlinePageFrame(MainDialogPlugin* page, GuiStyle* style,
                                  const wxString& headline, wxSizer* body)
{
    return BuildHeadlinePageFrame(page, style, headline, body,
                                  {{wxID_CANCEL, L"Abbrechen"}, {wxID_OK, L"Weiter >"}});
}

InfoPanel* BuildHeadlinePageFrame(MainDialogPlugin* page, GuiStyle* style,
                                  const wxString& headline, wxSizer* body,
                                  std::initializer_list<PageButton> buttons)
{
    auto* panel =
        new InfoPanel(style, page, wxID_ANY, wxDefaultPosition, wxDefaultSize, "InfoPanel");
    wxFont font = panel->GetFont();
    font.SetPointSize(font.GetPointSize() * 3 / 2);
    panel->SetFont(font);
    panel->SetForegroundColour(style->GetHeadlineColour());
    panel->SetText(headline);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    for (const PageButton& button : buttons) {
        if (&button != buttons.begin())
            row->AddSpacer(20);
        row->Add(style->CreateDialogButton(page, button.id, button.label));
    }

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(12);
    column->Add(panel, 0, wxEXPAND);
    column->AddSpacer(8);
    column->Add(body, 1, wxEXPAND);
    column->AddSpacer(20);
    column->Add(row, 0, wxEXPAND);
    column->AddSpacer(20);

    auto* frame = new wxBoxSizer(wxHORIZONTAL);
    frame->AddSpacer(40);
    frame->Add(column, 1, wxEXPAND);
    frame->AddSpacer(40);
    page->SetSizer(frame);
    return panel;
}
