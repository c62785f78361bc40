#include "products/HeadlinePageFrame.h"

#include "controls/CustomButton2.h"
#include "controls/GuiStyle.h"
#include "controls/InfoPanel.h"

#include <wx/sizer.h>

InfoPanel* LayOutHeadlinePage(GuiStyle* style, wxWindow* page, const wxString& headline,
                              wxWindow* group, std::initializer_list<PageButton> buttons)
{
    auto* headlinePanel =
        new InfoPanel(style, page, wxID_ANY, wxDefaultPosition, wxDefaultSize, L"InfoPanel");
    wxFont font = headlinePanel->GetFont();
    font.SetPointSize(font.GetPointSize() * 3 / 2);
    headlinePanel->SetFont(font);
    headlinePanel->SetForegroundColour(style->GetHeadlineColour());
    headlinePanel->SetText(headline);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    bool first = true;
    for (const PageButton& button : buttons) {
        if (!first)
            row->AddSpacer(20);
        row->Add(style->CreateDialogButton(page, button.id, button.label));
        first = false;
    }

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(12);
    column->Add(headlinePanel, 0, wxEXPAND);
    column->AddSpacer(8);
    column->Add(group, 1, wxEXPAND);
    column->AddSpacer(20);
    column->Add(row, 0, wxEXPAND);
    column->AddSpacer(20);

    auto* margins = new wxBoxSizer(wxHORIZONTAL);
    margins->AddSpacer(40);
    margins->Add(column, 1, wxEXPAND);
    margins->AddSpacer(40);
    page->SetSizer(margins);
    return headlinePanel;
}
