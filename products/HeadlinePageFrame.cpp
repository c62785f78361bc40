/*
 * Puts a headline, the caller's body and a button row into nested sizers and installs the result
 * as the page's sizer. The headline panel is returned, so the caller can still change its text.
 */
#include "products/HeadlinePageFrame.h"

#include "app/shell/MainDialogPlugin.h"
#include "controls/CustomButton2.h"
#include "controls/GuiStyle.h"
#include "controls/InfoPanel.h"

#include <wx/sizer.h>

InfoPanel* BuildHeadlinePageFrame(MainDialogPlugin* page, GuiStyle* style,
                                  const wxString& headline, wxSizer* body)
{
    auto* panel =
        new InfoPanel(style, page, wxID_ANY, wxDefaultPosition, wxDefaultSize, "InfoPanel");
    wxFont font = panel->GetFont();
    // Multiplying first keeps the half: 9 points give 27 / 2 = 13, whereas 3 / 2 on its own would
    // be 1 in integer arithmetic.
    font.SetPointSize(font.GetPointSize() * 3 / 2);
    panel->SetFont(font);
    panel->SetForegroundColour(style->GetHeadlineColour());
    panel->SetText(headline);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(style->CreateDialogButton(page, wxID_CANCEL, "Abbrechen"));
    buttons->AddSpacer(20);
    buttons->Add(style->CreateDialogButton(page, wxID_OK, "Weiter >"));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(12);
    column->Add(panel, 0, wxEXPAND);
    column->AddSpacer(8);
    column->Add(body, 1, wxEXPAND);
    column->AddSpacer(20);
    column->Add(buttons, 0, wxEXPAND);
    column->AddSpacer(20);

    auto* frame = new wxBoxSizer(wxHORIZONTAL);
    frame->AddSpacer(40);
    frame->Add(column, 1, wxEXPAND);
    frame->AddSpacer(40);
    // The page owns the sizer from here on, and with it the nested sizers and the body.
    page->SetSizer(frame);
    return panel;
}
