#include "shell/MainDialog.h"

#include "shell/MainDialogPlugin.h"
#include "controls/ControlDecorator.h"
#include "controls/CustomPanel.h"
#include "controls/GuiStyle.h"
#include "foundation/ProgramEvents.h"
#include "resources/ResourceStore.h"

#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/textentry.h>

#include <algorithm>
#include <utility>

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
    if (framedContent && style) {
        contentFrame_ = style->CreateDialogDecorator(this);
        contentPanel_ = new CustomPanel(style, contentFrame_, wxID_ANY, wxDefaultPosition,
                                        wxDefaultSize, "CustomPanel");
        contentFrame_->SetContent(contentPanel_);
        sizer->Add(contentFrame_, 1, wxEXPAND);
    } else {
        contentPanel_ = new CustomPanel(style, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        "CustomPanel");
        sizer->Add(contentPanel_, 1, wxEXPAND);
    }
    SetSizer(sizer);
    // The pages copy the font and colours of the window they are made on.
    pageArea_ = new wxScrolledWindow(contentPanel_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxVSCROLL | wxBORDER_NONE, "pageArea");
    pageArea_->SetFont(contentPanel_->GetFont());
    pageArea_->SetForegroundColour(contentPanel_->GetForegroundColour());
    pageArea_->SetBackgroundColour(contentPanel_->GetBackgroundColour());
    pageArea_->SetScrollRate(0, 10);
    pageArea_->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
    auto* areaSizer = new wxBoxSizer(wxVERTICAL);
    areaSizer->Add(pageArea_, 1, wxEXPAND);
    contentPanel_->SetSizer(areaSizer);
    pagesSizer_ = new wxBoxSizer(wxVERTICAL);
    pageArea_->SetSizer(pagesSizer_);
    // The pages are laid out by LayoutPages, at the area's width: left to
    // the scrolled window, a page would be as wide as its widest unwrapped
    // text.
    pageArea_->SetAutoLayout(false);
    pageArea_->Bind(wxEVT_SIZE, &MainDialog::OnPageAreaSize, this);
    contentPanel_->Bind(wxEVT_CHILD_FOCUS, &MainDialog::OnChildFocus, this);
    SetClientSize(kWidth, kHeight);
    Centre(wxBOTH);
    Bind(wxEVT_SHOW, &MainDialog::OnShow, this);
    Bind(wxEVT_IDLE, &MainDialog::OnIdle, this);
}

MainDialog::~MainDialog()
{
    FollowParent(false);
}

namespace {

void ForgetBestSizes(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
        ForgetBestSizes(child);
    window->InvalidateBestSize();
    // A text field the toolkit shows taller than it said keeps that
    // height as its least: the sizers then count what the screen shows.
    if (dynamic_cast<wxTextEntry*>(window) && window->IsShownOnScreen()) {
        const int shown = window->GetSize().y;
        if (shown > window->GetBestSize().y && shown > window->GetMinSize().y)
            window->SetMinSize(wxSize(window->GetMinSize().x, shown));
    }
}

} // namespace

void MainDialog::OnShow(wxShowEvent& event)
{
    event.Skip();
    FollowParent(event.IsShown());
    if (!event.IsShown())
        return;
    // A window manager puts a window that opens without a click before it
    // (the start page at start-up, or after the update chain) behind the
    // window with the focus, and the main window may still be waiting for
    // its maximised size. Once the host is on the screen it centres itself
    // again and asks to come to the front with the focus; asked before, the
    // request would reach the manager ahead of the window.
    // The toolkit knows the final heights of its text fields only once they
    // are on the screen (taller than it said before): the page is measured
    // again, so that the window grows to hold all of it.
    CallAfter([this] {
        ForgetBestSizes(this);
        FitToCurrentPage();
        PlaceOverParent();
        Raise();
        if (!waitingForFirstPaint_ && !toldShown_) {
            waitingForFirstPaint_ = true;
            contentPanel_->Bind(wxEVT_PAINT, &MainDialog::OnFirstPaint, this);
            contentPanel_->Refresh();
        }
    });
}

// The toolkit draws the whole window in one pass: once the panel around the
// pages has drawn, so has the first page, and what comes after it waits no
// more.
void MainDialog::OnFirstPaint(wxPaintEvent& event)
{
    event.Skip();
    contentPanel_->Unbind(wxEVT_PAINT, &MainDialog::OnFirstPaint, this);
    CallAfter([this] {
        toldShown_ = true;
        if (wxWindow* parent = GetParent()) {
            wxCommandEvent shown(EVT_HOST_SHOWN);
            shown.SetEventObject(this);
            parent->GetEventHandler()->ProcessEvent(shown);
        }
        MakePendingPages();
    });
}

void MainDialog::OnParentSize(wxSizeEvent& event)
{
    event.Skip();
    CallAfter(&MainDialog::PlaceOverParent);
}

void MainDialog::PlaceOverParent()
{
    wxWindow* parent = GetParent();
    if (!parent || !parent->IsShown()) {
        // Centred on the display, as when it was made: a host that changed
        // its height stays on the screen.
        Centre(wxBOTH);
        return;
    }
    // Centred over the parent's window area as the screen shows it: the
    // size the toolkit keeps for a framed window counts the manager's frame
    // only once it has heard of it, which may come after the first centring.
    const wxRect area(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize());
    const wxSize size = GetSize();
    wxPoint at(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2);
    // Over a parent smaller than the host it still stays on the screen.
    const int index = wxDisplay::GetFromWindow(parent);
    const wxRect screen = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    at.x = std::max(screen.x, std::min(at.x, screen.GetRight() + 1 - size.x));
    at.y = std::max(screen.y, std::min(at.y, screen.GetBottom() + 1 - size.y));
    Move(at);
}

void MainDialog::FollowParent(bool follow)
{
    wxWindow* parent = GetParent();
    if (!parent || follow == followingParent_)
        return;
    if (follow)
        parent->Bind(wxEVT_SIZE, &MainDialog::OnParentSize, this);
    else
        parent->Unbind(wxEVT_SIZE, &MainDialog::OnParentSize, this);
    followingParent_ = follow;
}

void MainDialog::AddPage(MainDialogPlugin* page)
{
    pagesSizer_->Add(page, 1, wxEXPAND);
    if (!currentPage_) {
        currentIndex_ = 0;
        currentPage_ = page;
        page->OnEnter();
        if (contentFrame_)
            contentFrame_->SetLabel(page->GetLabel());
    } else {
        pagesSizer_->Hide(page);
    }
    FitToCurrentPage();
}

void MainDialog::AddPageLater(std::function<MainDialogPlugin*()> make)
{
    if (!currentPage_ || toldShown_) {
        AddPage(make());
        return;
    }
    pendingPages_.push_back(std::move(make));
}

void MainDialog::MakePendingPages()
{
    std::vector<std::function<MainDialogPlugin*()>> pending;
    pending.swap(pendingPages_);
    for (auto& make : pending)
        AddPage(make());
}

bool MainDialog::ShowNextPage()
{
    MakePendingPages();
    if (currentIndex_ + 1 >= static_cast<int>(pagesSizer_->GetItemCount()))
        return false;
    Enter(currentIndex_ + 1);
    return true;
}

bool MainDialog::ShowPreviousPage()
{
    if (currentIndex_ <= 0)
        return false;
    Enter(currentIndex_ - 1);
    return true;
}

void MainDialog::Enter(int index)
{
    pagesSizer_->Hide(static_cast<size_t>(currentIndex_));
    currentIndex_ = index;
    pagesSizer_->Show(static_cast<size_t>(index));
    currentPage_ = static_cast<MainDialogPlugin*>(pagesSizer_->GetItem(index)->GetWindow());
    currentPage_->OnEnter();
    FitToCurrentPage();
    // A page entered while the host is on the screen had its text fields
    // measured while it was hidden, smaller than they show: once they are
    // on the screen the page is measured again (as the first page is when
    // the host is shown).
    // The toolkit maps the fields some rounds of its loop later on a busy
    // machine: the page is measured on the next few idle rounds.
    if (IsShown())
        remeasureRounds_ = kRemeasureRounds;
}

void MainDialog::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (remeasureRounds_ <= 0 || !currentPage_)
        return;
    --remeasureRounds_;
    ForgetBestSizes(currentPage_);
    FitToCurrentPage();
    if (remeasureRounds_ > 0)
        event.RequestMore();
}

void MainDialog::FitToCurrentPage()
{
    // Only the height changes: a page's minimum width may count a text on
    // one line that the page wraps.
    if (!currentPage_)
        return;
    // The page is measured with its scrolling part at full height.
    wxScrolledWindow* part = currentPage_->GetScrollingPart();
    if (part && part->GetSizer())
        part->SetMinSize(wxSize(-1, part->GetSizer()->CalcMin().y));
    else
        part = nullptr;
    // The panels around the page remember the best size they had before
    // the page came.
    currentPage_->InvalidateBestSize();
    LayoutDownToPages();
    const wxSize client = GetClientSize();
    const int around = client.y - pageArea_->GetClientSize().y;
    const int wanted = std::max(kHeight, around + pagesSizer_->CalcMin().y);
    // The host's own border counts against the display's working area.
    const int index = wxDisplay::GetFromWindow(this);
    const wxRect screen = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    const int room = screen.height - (GetSize().y - client.y);
    const int height = std::max(1, std::min(wanted, room));
    if (part && wanted > height) {
        // The scrolling part gives up what the display lacks.
        const int full = part->GetMinSize().y;
        part->SetMinSize(wxSize(-1, std::max(kLeastScrollingHeight, full - (wanted - height))));
        currentPage_->InvalidateBestSize();
    }
    if (height == client.y) {
        if (part)
            LayoutDownToPages();
        return;
    }
    SetClientSize(client.x, height);
    LayoutDownToPages();
    if (IsShown())
        PlaceOverParent();
    else
        Centre(wxBOTH);
}

void MainDialog::LayoutDownToPages()
{
    // A panel lays out its children by itself only when its size changes.
    Layout();
    if (contentFrame_)
        contentFrame_->Layout();
    contentPanel_->Layout();
    LayoutPages();
}

void MainDialog::OnPageAreaSize(wxSizeEvent& event)
{
    event.Skip();
    LayoutPages();
}

void MainDialog::OnChildFocus(wxChildFocusEvent& event)
{
    event.Skip();
    // The scrolled area would bring the page into view, the window the
    // focus went to in it: a field or button further down a page taller
    // than the display comes into view as the customer tabs to it.
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus || focus == pageArea_ || !pageArea_->IsDescendant(focus))
        return;
    const wxRect view(pageArea_->ClientToScreen(wxPoint(0, 0)), pageArea_->GetClientSize());
    const wxRect shown = focus->GetScreenRect();
    // The native stand-ins of skinned buttons stand outside the page on
    // purpose.
    if (!currentPage_ || !currentPage_->GetScreenRect().Contains(shown))
        return;
    int by = 0;
    if (shown.GetBottom() > view.GetBottom())
        by = shown.GetBottom() - view.GetBottom();
    if (shown.y - by < view.y)
        by = shown.y - view.y;
    if (by == 0)
        return;
    int unitX = 0;
    int unitY = 0;
    pageArea_->GetScrollPixelsPerUnit(&unitX, &unitY);
    if (unitY <= 0)
        return;
    int startX = 0;
    int startY = 0;
    pageArea_->GetViewStart(&startX, &startY);
    const int units = by > 0 ? (by + unitY - 1) / unitY : -((-by + unitY - 1) / unitY);
    pageArea_->Scroll(-1, std::max(0, startY + units));
}

void MainDialog::LayoutPages()
{
    // The page starts at its top; laid out while scrolled, it would stand
    // off by the scrolled height.
    pageArea_->Scroll(0, 0);
    LayoutScrolled(pageArea_, pagesSizer_);
}

void MainDialog::LayoutScrolled(wxScrolledWindow* area, wxSizer* sizer)
{
    wxSize room = area->GetClientSize();
    const int height = std::max(room.y, sizer->CalcMin().y);
    area->SetVirtualSize(room.x, height);
    // A scroll bar that comes or goes takes or gives width.
    room = area->GetClientSize();
    area->SetVirtualSize(room.x, height);
    sizer->SetDimension(area->CalcScrolledPosition(wxPoint(0, 0)), wxSize(room.x, height));
}

void MainDialog::Next(int code)
{
    if (!currentPage_ || !currentPage_->OnNext())
        return;
    if (!ShowNextPage())
        EndRun(code);
}

void MainDialog::Navigate(int step)
{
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
    wxWindow* cancel = currentPage_ ? currentPage_->FindWindow(wxID_CANCEL) : nullptr;
    if (cancel && cancel->IsShown() && cancel->IsEnabled()) {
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
    if (IsModal())
        EndModal(code);
}
