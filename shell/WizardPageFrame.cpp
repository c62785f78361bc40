/*
 * Wraps the sizer a wizard page has filled into a common frame: optional headline, scrolling body,
 * button row. Both Build variants end in BuildFrame, which creates the scrolled window, moves the
 * body's windows onto it, and nests row, column and margins into the sizer that becomes the page's
 * own. The page must have no further use for the body sizer as its own, since the scrolled window
 * takes it over.
 */
#include "shell/WizardPageFrame.h"

#include "shell/MainDialogPlugin.h"
#include "controls/CustomButton2.h"
#include "controls/GuiStyle.h"
#include "controls/InfoPanel.h"

#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace {

// Moves the windows `sizer` places that stand on `from` (and the boxes of
// its static box sizers) onto `to`.
void MoveWindows(wxSizer* sizer, wxWindow* from, wxWindow* to)
{
    // A static box is a window that the sizer does not list among its items, so it needs moving
    // separately. Windows created as children of the box travel with it and fail the parent test
    // below.
    if (auto* boxed = dynamic_cast<wxStaticBoxSizer*>(sizer)) {
        if (boxed->GetStaticBox()->GetParent() == from)
            boxed->GetStaticBox()->Reparent(to);
    }
    for (wxSizerItem* item : sizer->GetChildren()) {
        // Only direct children of `from` move; a control nested in another window follows its
        // parent. Spacers match neither branch.
        if (item->IsWindow() && item->GetWindow()->GetParent() == from)
            item->GetWindow()->Reparent(to);
        else if (item->IsSizer())
            MoveWindows(item->GetSizer(), from, to);
    }
}

InfoPanel* MakeHeadline(GuiStyle* style, wxWindow* page, const wxString& text)
{
    auto* headline =
        new InfoPanel(style, page, wxID_ANY, wxDefaultPosition, wxDefaultSize, "InfoPanel");
    wxFont font = headline->GetFont();
    // Multiplies before dividing, as 3 / 2 alone is 1 in integers: 10 points become 15, 11 become
    // 16.
    font.SetPointSize(font.GetPointSize() * 3 / 2);
    headline->SetFont(font);
    headline->SetForegroundColour(style->GetHeadlineColour());
    headline->SetText(text);
    return headline;
}

// The frame around `headline` (or none), `body` and the row of `buttons`.
void BuildFrame(GuiStyle* style, MainDialogPlugin* page, InfoPanel* headline, wxSizer* body,
                const WizardPageFrame::Buttons& buttons)
{
    // Made before the buttons: the body comes first in the tab order.
    auto* scrolling = new wxScrolledWindow(page, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                           wxVSCROLL | wxBORDER_NONE | wxTAB_TRAVERSAL,
                                           "wizardBody");
    // The body's windows get this window as their new parent, so it takes over the page's font and
    // colours to look like the page.
    scrolling->SetFont(page->GetFont());
    scrolling->SetForegroundColour(page->GetForegroundColour());
    scrolling->SetBackgroundColour(page->GetBackgroundColour());
    // Must come before SetSizer: a sizer lays out children of the window it belongs to, and these
    // still stand on the page.
    MoveWindows(body, page, scrolling);
    scrolling->SetSizer(body);
    page->SetScrollingPart(scrolling);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Takes up all spare width and so pushes the buttons to the right edge.
    row->AddStretchSpacer();
    for (const WizardButton& button : buttons) {
        // Compares addresses, not values, so the gap precedes each button but the first: three
        // buttons get two gaps. The loop variable must stay a reference for this to work.
        if (&button != &buttons.front())
            row->AddSpacer(20);
        row->Add(style->CreateDialogButton(page, button.id, button.label));
    }

    auto* column = new wxBoxSizer(wxVERTICAL);
    if (headline) {
        column->AddSpacer(12);
        column->Add(headline, 0, wxEXPAND);
        column->AddSpacer(8);
    } else {
        column->AddSpacer(20);
    }
    // The only item with a proportion, so the body alone gains or loses height while headline and
    // buttons keep theirs.
    column->Add(scrolling, 1, wxEXPAND);
    column->AddSpacer(20);
    column->Add(row, 0, wxEXPAND);
    column->AddSpacer(20);

    auto* margins = new wxBoxSizer(wxHORIZONTAL);
    margins->AddSpacer(40);
    margins->Add(column, 1, wxEXPAND);
    margins->AddSpacer(40);
    page->SetSizer(margins);
}

} // namespace

WizardPageFrame::Buttons WizardPageFrame::CancelBackForward()
{
    return {{wxID_CANCEL, L"Abbrechen"},
            {wxID_BACKWARD, L"< Zurück"},
            {wxID_FORWARD, L"Weiter >"}};
}

WizardPageFrame::Buttons WizardPageFrame::CancelNext()
{
    return {{wxID_CANCEL, L"Abbrechen"}, {wxID_OK, L"Weiter >"}};
}

void WizardPageFrame::Build(GuiStyle* style, MainDialogPlugin* page, wxSizer* body,
                            const Buttons& buttons)
{
    BuildFrame(style, page, nullptr, body, buttons);
}

InfoPanel* WizardPageFrame::Build(GuiStyle* style, MainDialogPlugin* page,
                                  const wxString& headline, wxSizer* body, const Buttons& buttons)
{
    // Created before the scrolled window and the buttons, so it comes first among the windows made
    // here.
    InfoPanel* panel = MakeHeadline(style, page, headline);
    BuildFrame(style, page, panel, body, buttons);
    return panel;
}
