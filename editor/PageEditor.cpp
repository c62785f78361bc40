#include "editor/PageEditor.h"

#include "editor/BookDropTarget.h"
#include "editor/BookView.h"
#include "editor/EditorCommand.h"
#include "document/EditorActions.h"
#include "foundation/ProgramEvents.h"
#include "foundation/platform/ScrollBars.h"

#include <wx/dcbuffer.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

long CanvasStyle(long style)
{
    if (!(style & (wxHSCROLL | wxVSCROLL)))
        style |= wxHSCROLL | wxVSCROLL;
    return style | wxWANTS_CHARS;
}

} // namespace

PageEditor::PageEditor(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style, const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, CanvasStyle(style), name),
      hintTimer_(std::make_unique<wxTimer>(this, kHintTimerId))
{
    if (parent) {
        SetFont(parent->GetFont());
        SetBackgroundColour(parent->GetBackgroundColour());
    }
    // The paint handler covers the whole client area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Bars shown all the time take their room beside the page, so that a
    // page larger than the canvas shows that there is more of it. Bars that
    // come and go stay GTK's overlay kind: taking room only while shown, they
    // would narrow the page that decides whether they are needed.
    if (HasFlag(wxALWAYS_SHOW_SB))
        ShowFixedScrollBars(*this);

    Bind(wxEVT_PAINT, &PageEditor::OnPaint, this);
    Bind(wxEVT_SIZE, &PageEditor::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &PageEditor::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &PageEditor::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &PageEditor::OnLeftDoubleClick, this);
    Bind(wxEVT_RIGHT_DOWN, &PageEditor::OnRightDown, this);
    Bind(wxEVT_MOTION, &PageEditor::OnMotion, this);
    Bind(wxEVT_MOUSEWHEEL, &PageEditor::OnMouseWheel, this);
    Bind(wxEVT_KEY_DOWN, &PageEditor::OnKeyDown, this);
    Bind(EVT_VIEW_UPDATED, &PageEditor::OnViewUpdated, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &PageEditor::OnCaptureLost, this);
    Bind(wxEVT_LEAVE_WINDOW, &PageEditor::OnLeave, this);
    Bind(wxEVT_TIMER, &PageEditor::OnHintTimer, this, kHintTimerId);
}

PageEditor::~PageEditor()
{
    hintTimer_->Stop();
    ReleaseCapture();
    // A view outliving its canvas must not post to it any more.
    if (view_ && view_->GetCanvas() == this)
        view_->SetCanvas(nullptr);
}

void PageEditor::SetView(BookView* view)
{
    if (view_ && view_ != view && view_->GetCanvas() == this)
        view_->SetCanvas(nullptr);
    view_ = view;
    hintTimer_->Stop();
    if (mouseCaptured_) {
        ReleaseCapture();
        mouseCaptured_ = false;
    }
    if (!view) {
        SetDropTarget(nullptr);
        Refresh();
        return;
    }
    view->SetCanvas(this);
    SetDropTarget(view->AcceptsDrops() ? new BookDropTarget(this) : nullptr);
    UpdateVirtualSize(GetClientSize());
    Refresh();
}

void PageEditor::ToViewPosition(int* x, int* y) const
{
    int unitsX = 0;
    int unitsY = 0;
    GetViewStart(&unitsX, &unitsY);
    *x += unitsX * kScrollUnit;
    *y += unitsY * kScrollUnit;
}

wxPoint PageEditor::ToViewPosition(const wxPoint& client) const
{
    wxPoint point = client;
    ToViewPosition(&point.x, &point.y);
    return point;
}

void PageEditor::UpdateVirtualSize(const wxSize& size)
{
    if (!view_)
        return;
    const wxSize virtualSize = view_->GetVirtualSize(size);
    SetVirtualSize(virtualSize);
    SetScrollRate(size.GetWidth() < virtualSize.GetWidth() ? kScrollUnit : 0,
                  size.GetHeight() < virtualSize.GetHeight() ? kScrollUnit : 0);
}

void PageEditor::ForwardMouseEvent(const wxMouseEvent& event)
{
    wxMouseEvent copy(event);
    ToViewPosition(&copy.m_x, &copy.m_y);
    copy.SetEventObject(this);
    view_->ProcessEvent(copy);
}

void PageEditor::ReleaseCapture()
{
    if (HasCapture())
        ReleaseMouse();
}

// Straight onto the window, which the toolkit buffers for every paint. A
// buffer of our own cost a clear and a copy of the whole window each paint,
// and every scroll step repaints the whole window; it also made this thread
// enlarge the pictures the display enlarges when they go to it directly.
void PageEditor::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    DoPrepareDC(dc);
    if (view_)
        view_->OnDraw(&dc);
}

void PageEditor::OnSize(wxSizeEvent& event)
{
    UpdateVirtualSize(event.GetSize());
    event.Skip();
}

void PageEditor::OnLeftDown(wxMouseEvent& event)
{
    event.Skip();
    EndHint();
    if (!view_)
        return;
    // GTK gives the keys only to the focused window.
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    mouseCaptured_ = true;
    ForwardMouseEvent(event);
}

void PageEditor::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    if (!view_ || !mouseCaptured_)
        return;
    ReleaseCapture();
    mouseCaptured_ = false;
    ForwardMouseEvent(event);
}

void PageEditor::OnLeftDoubleClick(wxMouseEvent& event)
{
    // The double click may open the box's dialog: no hint may come up
    // over it.
    EndHint();
    if (!view_)
        return;
    // GTK sends the second press before the double click: the capture that
    // press took goes now, since the release after the double click no
    // longer finds the flag (and a dialog may open meanwhile).
    ReleaseCapture();
    mouseCaptured_ = false;
    ForwardMouseEvent(event);
}

void PageEditor::OnRightDown(wxMouseEvent& event)
{
    event.Skip();
    EndHint();
    if (view_)
        ForwardMouseEvent(event);
}

void PageEditor::OnMotion(wxMouseEvent& event)
{
    if (!view_)
        return;
    if (mouseCaptured_) {
        ForwardMouseEvent(event);
        return;
    }
    // The hint told about the place where the pointer rested; the pointer
    // may now be over another box, so it goes until the pointer rests again.
    if (GetToolTip())
        UnsetToolTip();
    hintTimer_->StartOnce(kHintDelayMs);
}

void PageEditor::OnLeave(wxMouseEvent& event)
{
    event.Skip();
    EndHint();
}

void PageEditor::EndHint()
{
    hintTimer_->Stop();
    if (GetToolTip())
        UnsetToolTip();
}

bool PageEditor::PointerRestsHere() const
{
    const wxPoint pointer = wxGetMousePosition();
    if (!wxRect(ClientToScreen(wxPoint(0, 0)), GetClientSize()).Contains(pointer))
        return false;
    // Another window over the canvas has the customer's attention: a dialog
    // or message beside the pointer, or a window in front of this one.
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<PageEditor*>(this)));
    if (!top || !top->IsActive())
        return false;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog != top && dialog->IsModal())
            return false;
    }
    return true;
}

void PageEditor::OnMouseWheel(wxMouseEvent& event)
{
    EndHint();
    // An editing view takes the wheel itself; any other view scrolls.
    if (view_ && view_->AcceptsDrops()) {
        ForwardMouseEvent(event);
        return;
    }
    int unitX = 0;
    int unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    // Sideways, and a canvas that scrolls only sideways (the strip), are
    // left to the toolkit.
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetWheelDelta() <= 0 ||
        unitY <= 0 || event.ShiftDown()) {
        event.Skip();
        return;
    }
    // The notches that come while the last one is being shown are added up
    // and scrolled by at once: a window of millions of pixels on a display
    // without a graphics processor repaints more slowly than a wheel turns,
    // and a repaint per notch would trail behind the hand.
    wheelRotation_ += event.GetWheelRotation();
    wheelDelta_ = event.GetWheelDelta();
    wheelLines_ = event.GetLinesPerAction();
    if (!wheelPending_) {
        wheelPending_ = true;
        CallAfter(&PageEditor::ScrollByWheel);
    }
}

void PageEditor::ScrollByWheel()
{
    wheelPending_ = false;
    const int notches = wheelRotation_ / wheelDelta_;
    wheelRotation_ -= notches * wheelDelta_;
    if (notches == 0)
        return;
    int x = 0;
    int y = 0;
    GetViewStart(&x, &y);
    // Turned away from the user scrolls down; the toolkit's lines are
    // scroll units.
    Scroll(-1, std::max(0, y - notches * wheelLines_));
}

void PageEditor::OnKeyDown(wxKeyEvent& event)
{
    const int action = EditorActionOfKey(event.GetKeyCode());
    if (action < 0) {
        event.Skip();
        return;
    }
    if (view_)
        SendEditorAction(*view_, action);
}

void PageEditor::OnViewUpdated(wxCommandEvent&)
{
    UpdateVirtualSize(GetClientSize());
    Refresh(true);
}

void PageEditor::OnCaptureLost(wxMouseCaptureLostEvent& event)
{
    // Not skipped: the toolkit insists that the window which held the
    // capture handles its loss.
    if (!mouseCaptured_)
        return;
    mouseCaptured_ = false;
    if (view_) {
        wxMouseCaptureLostEvent copy(event);
        copy.SetEventObject(this);
        view_->ProcessEvent(copy);
    }
}

void PageEditor::OnHintTimer(wxTimerEvent&)
{
    if (!view_ || !PointerRestsHere()) {
        EndHint();
        return;
    }
    const wxString hint = view_->GetHintAt(ToViewPosition(ScreenToClient(wxGetMousePosition())));
    if (hint.empty())
        UnsetToolTip();
    else
        SetToolTip(hint);
}
