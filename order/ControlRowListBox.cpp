#include "order/ControlRowListBox.h"

#include "controls/CustomText.h"
#include "foundation/platform/ScrollBars.h"

#include <wx/dc.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

constexpr int kItemMargin = 4;

} // namespace

ControlRowListBox::ControlRowListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style, long extraStyle,
                                     const wxString& name, bool separators)
    : wxVListBox(parent, id, pos, size, style | wxBORDER_NONE | extraStyle, name),
      separators_(separators)
{
    if (parent) {
        SetFont(parent->GetFont());
        SetBackgroundColour(parent->GetBackgroundColour());
        SetForegroundColour(parent->GetForegroundColour());
    }
    // Scrolling repaints instead of moving the drawn area: the rows are
    // placed afresh after the paint either way.
    EnablePhysicalScrolling(false);
    // Items cut at the foot show that more follow.
    ShowFixedScrollBars(*this);
    Bind(wxEVT_SIZE, &ControlRowListBox::OnSize, this);
    Bind(wxEVT_MOUSEWHEEL, &ControlRowListBox::OnMouseWheel, this);
    for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                             wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
                             wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK,
                             wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &ControlRowListBox::OnScroll, this);
}

void ControlRowListBox::ApplyItemCount(size_t count)
{
    SetItemCount(count); // also measures the items anew
    RefreshAll();
    PlaceItems();
}

CustomText* ControlRowListBox::NewCutText(int id, const wxString& label)
{
    auto* text = new CustomText(this, id, label, wxDefaultPosition, wxDefaultSize,
                                wxST_ELLIPSIZE_END);
    text->SetMinSize(wxSize(kItemMargin * 5, -1));
    return text;
}

wxSizer* ControlRowListBox::AddOptionalLine(wxSizer* column, wxSizer* line)
{
    auto* wrapper = new wxBoxSizer(wxVERTICAL);
    wrapper->AddSpacer(kItemMargin);
    wrapper->Add(line, 0, wxEXPAND);
    column->Add(wrapper, 0, wxEXPAND);
    return wrapper;
}

void ControlRowListBox::PlaceItems()
{
    placingQueued_ = false;
    const size_t count = GetItemCount();
    const size_t first = GetVisibleRowsBegin();
    const size_t end = GetVisibleRowsEnd();
    const wxSize client = GetClientSize();
    for (size_t n = 0; n < count; ++n) {
        wxSizer* layout = GetItemLayout(n);
        wxRect rect;
        if (n >= first && n < end)
            rect = GetItemRect(n);
        if (rect.IsEmpty()) {
            // Out of view: below the visible area, where nothing shows.
            rect = wxRect(0, client.y + kItemMargin, client.x, OnMeasureItem(n));
        }
        rect.Deflate(kItemMargin);
        // Never narrower than the controls need (GTK warns about widgets
        // squeezed below their minimum, e.g. before the first size event).
        const wxSize least = layout->GetMinSize();
        layout->SetDimension(rect.GetPosition(), wxSize(std::max(rect.width, least.x),
                                                        std::max(rect.height, least.y)));
    }
}

void ControlRowListBox::QueuePlacing() const
{
    if (placingQueued_)
        return;
    placingQueued_ = true;
    auto* self = const_cast<ControlRowListBox*>(this);
    self->CallAfter([self] { self->PlaceItems(); });
}

void ControlRowListBox::OnDrawItem(wxDC&, const wxRect& rect, size_t n) const
{
    wxSizer* layout = GetItemLayout(n);
    const wxRect wanted = wxRect(rect).Deflate(kItemMargin);
    if (layout->GetPosition() != wanted.GetPosition() || layout->GetSize() != wanted.GetSize())
        QueuePlacing();
}

wxCoord ControlRowListBox::OnMeasureItem(size_t n) const
{
    return GetItemLayout(n)->GetMinSize().y + 2 * kItemMargin;
}

void ControlRowListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(rect);
    if (separators_ && n > 0) {
        dc.SetPen(wxPen(GetForegroundColour(), 1));
        dc.DrawLine(rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetTop());
    }
}

void ControlRowListBox::OnGetRowsHeightHint(size_t, size_t) const
{
    QueuePlacing();
}

void ControlRowListBox::OnSize(wxSizeEvent& event)
{
    // The scroll helper has taken the new size already: place at once, so
    // that the first paint after a resize finds the rows in place.
    event.Skip();
    PlaceItems();
}

void ControlRowListBox::OnScroll(wxScrollWinEvent& event)
{
    event.Skip();
    QueuePlacing();
}

void ControlRowListBox::OnMouseWheel(wxMouseEvent& event)
{
    event.Skip();
    QueuePlacing();
}
