/*
 * Turns raw mouse events into button states and queued clicks, and leaves measuring and painting
 * to the derived kinds. captured_ records that a press began on the button, and pressed_ that the
 * pointer is also over it; both set means armed, captured_ alone means dragged out. The content
 * size is cached and measured on demand, with -1 as the mark for unknown. Painting goes through
 * Paint for the screen and for memory DCs alike.
 */
#include "controls/CustomButton.h"

#include "controls/SkinDrawing.h"
#include "controls/GuiStyle.h"
#include "render/DCContext.h"
#include "render/MemoryDC.h"
#include "render/TextBlock.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/tooltip.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(CustomButton, wxControl);

// The button listens to its own wxEVT_BUTTON, so OnClick sees each click before the parents do and
// can stop it.
wxBEGIN_EVENT_TABLE(CustomButton, wxControl)
    EVT_PAINT(CustomButton::OnPaint)
    EVT_LEFT_DOWN(CustomButton::OnLeftDown)
    EVT_LEFT_UP(CustomButton::OnLeftUp)
    EVT_LEFT_DCLICK(CustomButton::OnLeftDoubleClick)
    EVT_ENTER_WINDOW(CustomButton::OnEnter)
    EVT_LEAVE_WINDOW(CustomButton::OnLeave)
    EVT_MOTION(CustomButton::OnMotion)
    EVT_MOUSE_CAPTURE_LOST(CustomButton::OnCaptureLost)
    EVT_BUTTON(wxID_ANY, CustomButton::OnClick)
wxEND_EVENT_TABLE()

CustomButton::CustomButton(GuiStyle* skin, wxWindow* parent, int id, const wxString& label)
    : skin_(skin)
    , commandId_(id)
{
    // GTK makes no child window without a parent: such a button stays an
    // object without a native window.
    if (!parent)
        return;
    // The paint handler covers every pixel.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Full repaint on resize is needed because centred content moves when the size changes;
    // repainting only the newly exposed strip would leave the old drawing behind.
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE,
           wxDefaultValidator, L"control");
    SetFont(parent->GetFont());
    SetBackgroundColour(parent->GetBackgroundColour());
    SetLabel(label);
    SetCursor(wxCursor(wxCURSOR_HAND));
}

void CustomButton::SetLabel(const wxString& label)
{
    InvalidateBestSize();
    wxControl::SetLabel(label);
    // Marks the size as unknown, so the next GetContentSize measures the new text.
    contentSize_ = wxSize(-1, -1);
    Refresh();
}

bool CustomButton::SetFont(const wxFont& font)
{
    const bool result = wxControl::SetFont(font);
    contentSize_ = wxSize(-1, -1);
    Refresh();
    return result;
}

bool CustomButton::Enable(bool enable)
{
    const bool changed = wxControl::Enable(enable);
    // The enabled state selects the label colour in FaceTextColour, hence the repaint.
    if (changed)
        Refresh();
    return changed;
}

wxSize CustomButton::GetMinSize() const
{
    const wxSize content = GetContentSize();
    const wxSize minimum = wxControl::GetMinSize();
    // An axis without a set minimum is -1, so the content wins there: content 80 x 20 and minimum
    // 100 x -1 give 100 x 20.
    return wxSize(std::max(content.x, minimum.x), std::max(content.y, minimum.y));
}

void CustomButton::SetActive(bool active)
{
    active_ = active;
    Refresh();
}

void CustomButton::ToggleActive()
{
    active_ = !active_;
    Refresh();
}

void CustomButton::SetContentSize(const wxSize& size)
{
    // A size with -1 on either axis counts as unknown, and the next read measures both axes again.
    contentSize_ = size;
}

const wxSize& CustomButton::GetContentSize() const
{
    if (contentSize_.x == -1 || contentSize_.y == -1) {
        // Measured on the same kind of DC as the painting uses.
        MemoryDC memory;
        wxGCDC dc(memory);
        // Measure is not const, but only the mutable cache is changed here, so const callers such
        // as GetMinSize can use it.
        contentSize_ = const_cast<CustomButton*>(this)->Measure(dc);
    }
    return contentSize_;
}

void CustomButton::PaintInto(wxMemoryDC& dc)
{
    wxGCDC gc(dc);
    Paint(dc, gc);
}

void CustomButton::Paint(wxDC& dc, wxGCDC& gc)
{
    // Called for its side effect: the cache is filled before drawing, so CentredOrigin need not
    // open a second DC in the middle of DrawButton.
    GetContentSize();
    const wxWindow* parent = GetParent();
    // The parent's colour is read now, not taken from the copy made at construction, so that the
    // area around the button's shape follows later changes of the parent. Clearing uses the plain
    // DC, the drawing above it the anti-aliasing one on the same surface.
    skin::ClearTo(dc, parent ? parent->GetBackgroundColour() : GetBackgroundColour());
    DrawButton(gc, wxRect(wxPoint(0, 0), GetClientSize()));
}

wxColour CustomButton::TextColour(const wxColour& skinColour) const
{
    return skinColour.IsOk() ? skinColour : GetForegroundColour();
}

void CustomButton::DrawLabelAt(wxDC& dc, int x, int y, const wxColour& colour)
{
    const wxString label = GetLabel();
    if (label.empty())
        return;
    const wxFont saved = dc.GetFont();
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(TextColour(colour));
    dc.DrawText(label, x, y);
    // A DC may have had no valid font before; wxNullFont then puts it back to that state.
    dc.SetFont(saved.IsOk() ? saved : wxNullFont);
}

wxSize CustomButton::LabelExtent(wxDC& dc)
{
    const wxString label = GetLabel();
    if (label.empty())
        return wxSize(0, 0);
    const wxFont saved = dc.GetFont();
    dc.SetFont(GetFont());
    // Handles labels with line breaks: the widest line gives the width, the lines together the
    // height.
    const wxSize extent = dc.GetMultiLineTextExtent(label);
    dc.SetFont(saved.IsOk() ? saved : wxNullFont);
    return extent;
}

wxPoint CustomButton::CentredOrigin(const wxRect& rect) const
{
    const wxSize content = GetContentSize();
    // Relative to rect's corner, whose position is not added. Rect 100 x 30 and content 60 x 14
    // give (20, 8); content larger than rect gives negative values and sticks out on both sides.
    return wxPoint((rect.width - content.x) / 2, (rect.height - content.y) / 2);
}

wxColour CustomButton::FaceTextColour(bool lit) const
{
    if (!skin_)
        return GetForegroundColour();
    // Tested before lit, so a disabled button that is also active shows the disabled colour.
    if (!IsEnabled())
        return TextColour(skin_->GetButtonDisabledTextColour());
    return TextColour(lit ? skin_->GetButtonActiveTextColour() : skin_->GetButtonTextColour());
}

void CustomButton::DrawLabelBlock(TextBlock& block, wxDC& dc, const wxRect& rect,
                                  const wxColour& colour)
{
    const wxString label = GetLabel();
    if (label.empty())
        return;
    // Text, font and colour are set anew at each draw, so the block need not be told of label or
    // font changes.
    block.SetText(label);
    block.SetFont(GetFont());
    block.SetColour(TextColour(colour));
    DCContext context(&dc);
    block.Draw(context, rect);
}

wxSize CustomButton::MeasureLabelBlock(TextBlock& block, wxDC& dc)
{
    constexpr int kLayoutExtent = 1024;
    const wxString label = GetLabel();
    if (label.empty())
        return wxSize(0, 0);
    DCContext context(&dc);
    // Label and font are passed as arguments, so measuring does not depend on an earlier
    // DrawLabelBlock.
    return block.Measure(label, context, GetFont(), wxSize(kLayoutExtent, kLayoutExtent));
}

void CustomButton::PostClick()
{
    wxCommandEvent click(wxEVT_BUTTON, commandId_);
    click.SetEventObject(this);
    // The queue keeps its own copy, so the local event may go out of scope. Posting lets the mouse
    // handler finish before the owner reacts, which matters when the owner closes the window.
    GetEventHandler()->AddPendingEvent(click);
}

void CustomButton::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    wxGCDC gc(dc);
    Paint(dc, gc);
}

void CustomButton::OnLeftDown(wxMouseEvent& event)
{
    if (!pressed_ && IsEnabled()) {
        // The capture keeps motion and release events coming while the pointer is outside.
        // wxWidgets asserts on capturing twice from the same window, hence the check.
        if (!HasCapture())
            CaptureMouse();
        pressed_ = true;
        captured_ = true;
        Refresh();
    }
    event.Skip();
}

void CustomButton::OnLeftUp(wxMouseEvent& event)
{
    // A release without a press that began here, such as the one after a double click, is ignored.
    if (captured_) {
        if (HasCapture())
            ReleaseMouse();
        captured_ = false;
        // False when the pointer was dragged out before the release; the press then ends without a
        // click.
        if (pressed_) {
            pressed_ = false;
            Refresh();
            PostClick();
        }
    }
    event.Skip();
}

void CustomButton::OnLeftDoubleClick(wxMouseEvent&)
{
    // The second press of a double click: GTK sends it instead of a second
    // button-down, so no capture is taken and its release sends nothing.
    if (IsEnabled())
        PostClick();
}

void CustomButton::OnEnter(wxMouseEvent&)
{
    // Re-arms only a press that began on this button; entering with the button held from elsewhere
    // changes nothing.
    if (captured_ && !pressed_) {
        pressed_ = true;
        Refresh();
    }
    if (wxToolTip* tip = GetToolTip())
        SetToolTip(tip->GetTip());
}

void CustomButton::OnLeave(wxMouseEvent&)
{
    // captured_ stays set, so that OnEnter or OnMotion can arm the button again.
    if (captured_ && pressed_) {
        pressed_ = false;
        Refresh();
    }
}

void CustomButton::OnMotion(wxMouseEvent& event)
{
    // GTK does not always report the pointer crossing back into a window
    // that holds the capture: the position tells it as well.
    if (captured_) {
        // Both values are in client coordinates. On a button 80 x 24, x 79 is still inside and x
        // 80 is outside.
        const bool inside = GetClientRect().Contains(event.GetPosition());
        // Repaints only when the edge is crossed, not at each movement; if OnEnter or OnLeave has
        // already changed the state, nothing is left to do.
        if (inside != pressed_) {
            pressed_ = inside;
            Refresh();
        }
    }
    event.Skip();
}

void CustomButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Not skipped: the toolkit insists that the capturing window handles it.
    captured_ = false;
    // The capture is already gone, so there is nothing to release. With captured_ cleared, a later
    // button-up sends no click.
    if (pressed_) {
        pressed_ = false;
        Refresh();
    }
}

void CustomButton::OnClick(wxCommandEvent& event)
{
    // A click still queued when its window was closed goes nowhere: a
    // closed top-level window lives on until the next idle time.
    wxWindow* top = wxGetTopLevelParent(this);
    // Returning without Skip marks the event as handled, which keeps it from the parents; skipping
    // it lets it climb to them.
    if (IsBeingDeleted() || (top && wxTheApp && wxTheApp->IsScheduledForDestruction(top)))
        return;
    event.Skip();
}
