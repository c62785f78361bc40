/*
 * Runs a sequence of pages inside one dialog. The pages are the items of pagesSizer, in the order
 * they were added, and currentIndex and currentPage name the one being shown. Button events,
 * Escape and close requests all end in a step forwards, a step back or EndRun, which gives
 * ShowModal its answer. Only the way forwards asks the page's OnNext.
 */
#include "app/shell/MainDialog.h"

#include "app/shell/MainDialogPlugin.h"
#include "controls/ControlDecorator.h"
#include "controls/CustomPanel.h"
#include "controls/GuiStyle.h"
#include "resources/ResourceStore.h"

#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(MainDialog, wxDialog)
    EVT_BUTTON(wxID_ANY, MainDialog::OnButton)
    EVT_CHAR_HOOK(MainDialog::OnCharHook)
    EVT_CLOSE(MainDialog::OnClose)
wxEND_EVENT_TABLE()

MainDialog::MainDialog(bool framedContent, GuiStyle* style, wxWindow* parent,
                       const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxBORDER_NONE | wxCLIP_CHILDREN, "mainBox")
{
    if (const wxIcon* icon = ResourceStore::GetIcon(0))
        SetIcon(*icon);
    if (style)
        style->ApplyToDialog(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The frame comes from the style, so without a style the plain panel is used even when a frame
    // was asked for.
    if (framedContent && style) {
        contentFrame = style->CreateDialogDecorator(this);
        contentPanel = new CustomPanel(style, contentFrame, wxID_ANY, wxDefaultPosition,
                                       wxDefaultSize, "CustomPanel");
        contentFrame->SetContent(contentPanel);
        sizer->Add(contentFrame, 1, wxEXPAND);
    } else {
        contentPanel = new CustomPanel(style, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                       "CustomPanel");
        sizer->Add(contentPanel, 1, wxEXPAND);
    }
    SetSizer(sizer);
    pagesSizer = new wxBoxSizer(wxVERTICAL);
    contentPanel->SetSizer(pagesSizer);
    SetClientSize(960, 700);
    Centre(wxBOTH);
}

void MainDialog::AddPage(MainDialogPlugin* page)
{
    pagesSizer->Add(page, 1, wxEXPAND);
    if (!currentPage) {
        currentIndex = 0;
        currentPage = page;
        // Runs before the label is read, so a label the page sets on entering reaches the frame.
        page->OnEnter();
        if (contentFrame)
            contentFrame->SetLabel(page->GetLabel());
    } else {
        pagesSizer->Hide(page);
    }
    contentPanel->Layout();
}

bool MainDialog::ShowNextPage()
{
    // With three pages, index 2 gives 2 + 1 >= 3 and the answer is false; with no pages, 1 >= 0
    // refuses as well.
    if (currentIndex + 1 >= static_cast<int>(pagesSizer->GetItemCount()))
        return false;
    Enter(currentIndex + 1);
    return true;
}

bool MainDialog::ShowPreviousPage()
{
    if (currentIndex <= 0)
        return false;
    Enter(currentIndex - 1);
    return true;
}

void MainDialog::Enter(int index)
{
    // The cast picks the sizer's overload that takes a position.
    pagesSizer->Hide(static_cast<size_t>(currentIndex));
    currentIndex = index;
    pagesSizer->Show(static_cast<size_t>(index));
    // The cast holds because AddPage puts nothing but pages into this sizer.
    currentPage = static_cast<MainDialogPlugin*>(pagesSizer->GetItem(index)->GetWindow());
    currentPage->OnEnter();
    // Laid out after OnEnter, so that changes the page makes to its controls there are taken into
    // account.
    contentPanel->Layout();
}

void MainDialog::Next(int code)
{
    if (!currentPage || !currentPage->OnNext())
        return;
    if (!ShowNextPage())
        EndRun(code);
}

void MainDialog::Navigate(int step)
{
    // The size of a forward step doesn't skip pages: Navigate(5) moves one page on, and the 5
    // matters only as the end code after the last page.
    if (step > 0)
        Next(step);
    else if (step < 0)
        ShowPreviousPage();
    else
        EndRun(0);
}

void MainDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case wxID_OK:
    case wxID_FORWARD:
        Next(1);
        break;
    case wxID_CANCEL:
        EndRun(0);
        break;
    case wxID_BACKWARD:
        ShowPreviousPage();
        break;
    default:
        break; // consumed: a page's button the host has no meaning for
    }
}

void MainDialog::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_ESCAPE) {
        event.Skip();
        return;
    }
    // Left to the toolkit, Escape without a cancel button would click the
    // OK button or end the run with wxID_CANCEL, which callers would take
    // for a completed wizard. A page's own cancel button still decides.
    wxWindow* cancel = currentPage ? currentPage->FindWindow(wxID_CANCEL) : nullptr;
    if (cancel && cancel->IsShown() && cancel->IsEnabled()) {
        // The click is sent through the button itself, so a handler of the page gets it first;
        // unhandled, it bubbles up to OnButton and ends the run with 0.
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(cancel);
        cancel->ProcessWindowEvent(click);
        return;
    }
    EndRun(0);
}

void MainDialog::OnClose(wxCloseEvent& event)
{
    if (IsModal()) {
        EndRun(0);
        return;
    }
    event.Skip();
}

void MainDialog::EndRun(int code)
{
    // EndModal is valid only while the dialog runs modally; otherwise the request has no effect.
    if (IsModal())
        EndModal(code);
}
