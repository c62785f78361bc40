#include "editor/PreviewDialog.h"

#include "shell/Application.h"
#include "shell/WorkMode.h"
#include "controls/ControlDecorator2.h"
#include "controls/CustomButton2.h"
#include "controls/CustomPanel.h"
#include "controls/GuiStyle.h"
#include "editor/BookView.h"
#include "editor/PageBrowser.h"
#include "editor/PageEditor.h"
#include "foundation/ProgramEvents.h"
#include "resources/ResourceStore.h"

#include <wx/accel.h>
#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(PreviewDialog, wxFrame)
    EVT_MENU(PreviewDialog::kPageUpId, PreviewDialog::OnPageUp)
    EVT_MENU(PreviewDialog::kPageDownId, PreviewDialog::OnPageDown)
    EVT_MENU(PreviewDialog::kPageHomeId, PreviewDialog::OnPageHome)
    EVT_MENU(PreviewDialog::kPageEndId, PreviewDialog::OnPageEnd)
    EVT_BUTTON(PreviewDialog::kCloseId, PreviewDialog::OnCloseButton)
    EVT_CLOSE(PreviewDialog::OnClose)
    EVT_SHOW(PreviewDialog::OnShow)
    EVT_ACTIVATE(PreviewDialog::OnActivate)
wxEND_EVENT_TABLE()

namespace {

// No minimize box and no task-bar entry: the preview stands over the main
// window it disables (on X11 the task-bar flag is a hint to the window
// manager).
constexpr long kPreviewStyle = wxCAPTION | wxSYSTEM_MENU | wxMAXIMIZE_BOX | wxCLOSE_BOX |
                               wxRESIZE_BORDER | wxCLIP_CHILDREN | wxFRAME_NO_TASKBAR;
constexpr int kSpacing = 4;

} // namespace

PreviewDialog::PreviewDialog(BookDocument* document, int view, GuiStyle* style,
                             wxWindow* parent, const wxString& title)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, kPreviewStyle, "textBox")
{
    if (const wxIcon* icon = ResourceStore::GetIcon(0))
        SetIcon(*icon);
    style->ApplyToFrame(this);

    const std::vector<wxAcceleratorEntry> keys = PageKeyEntries(kPageKeyCommands);
    SetAcceleratorTable(wxAcceleratorTable(int(keys.size()), keys.data()));

    auto* decorator = new ControlDecorator2(24, 12, style, this, wxID_ANY, wxDefaultPosition,
                                            wxDefaultSize, "ControlDecorator");
    decorator->SetForegroundColour(style->GetRightBackgroundColour());
    auto* panel = new CustomPanel(style, decorator, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  "CustomPanel");
    panel->SetBackgroundColour(style->GetRightBackgroundColour());
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    browser_ = new PageBrowser(false, style, panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               "PageBrowser");
    browser_->SetBackgroundColour(style->GetRightBackgroundColour());
    panelSizer->Add(browser_, 1, wxEXPAND);
    panel->SetSizer(panelSizer);
    decorator->SetContent(panel);

    previewView_ = GetApplication()->GetWorkMode()->CreatePreviewView(document);
    browser_->SetView(previewView_);
    browser_->SetView(unsigned(view));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(style->CreateDialogButton(this, kCloseId, L"Schließen"));
    buttons->AddStretchSpacer(1);
    auto* content = new wxBoxSizer(wxHORIZONTAL);
    content->AddSpacer(kSpacing);
    content->Add(decorator, 1, wxEXPAND);
    content->AddSpacer(kSpacing);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(kSpacing);
    column->Add(buttons, 0, wxEXPAND);
    column->AddSpacer(kSpacing);
    column->Add(content, 1, wxEXPAND);
    column->AddSpacer(kSpacing);
    SetSizer(column);

    if (parent)
        parent->Enable(false);
}

// The browser lets go of the view before it is deleted; the windows follow.
PreviewDialog::~PreviewDialog()
{
    browser_->SetView(nullptr);
    delete previewView_;
}

unsigned PreviewDialog::GetCurrentView() const
{
    return previewView_ ? previewView_->GetCurrentView() : 0;
}

void PreviewDialog::OnPageUp(wxCommandEvent&)
{
    const unsigned current = browser_->GetCurrentView();
    if (current != 0)
        browser_->SetView(current - 1);
}

// Past the last view the navigation ignores the index.
void PreviewDialog::OnPageDown(wxCommandEvent&)
{
    browser_->SetView(browser_->GetCurrentView() + 1);
}

void PreviewDialog::OnPageHome(wxCommandEvent&)
{
    browser_->SetView(0u);
}

void PreviewDialog::OnPageEnd(wxCommandEvent&)
{
    const unsigned count = browser_->GetViewCount();
    if (count != 0)
        browser_->SetView(count - 1);
}

void PreviewDialog::OnCloseButton(wxCommandEvent&)
{
    Close(false);
}

void PreviewDialog::OnClose(wxCloseEvent&)
{
    if (wxWindow* parent = GetParent()) {
        parent->Enable(true);
        auto* closed = new wxCommandEvent(EVT_PREVIEW_CLOSED, 0);
        closed->SetInt(int(GetCurrentView()));
        parent->GetEventHandler()->QueueEvent(closed);
    }
    Destroy();
}

void PreviewDialog::OnShow(wxShowEvent& event)
{
    event.Skip();
    if (!event.IsShown())
        return;
    // Opened by a menu command, not by a click into a window of its own: a
    // window manager that keeps new windows from taking the focus leaves
    // the preview behind the window that had it, where its page keys do
    // nothing. Once it is on the screen it asks to come to the front.
    CallAfter([this] { Raise(); });
}

void PreviewDialog::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (event.GetActive())
        CallAfter(&PreviewDialog::FocusCanvas);
}

void PreviewDialog::FocusCanvas()
{
    // GTK looks up the frame's page keys only from a window inside it that
    // has the focus; after the frame came up none has it.
    if (!IsActive())
        return;
    wxWindow* focus = FindFocus();
    if (focus && focus != this && wxGetTopLevelParent(focus) == this)
        return;
    if (PageEditor* canvas = browser_->GetCanvas(); canvas && canvas->IsShownOnScreen())
        canvas->SetFocus();
    else
        SetFocus();
}
