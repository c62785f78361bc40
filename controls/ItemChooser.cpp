/*
 * Maps items to slots by arithmetic alone: slot i on a page stands for item page * slotsPerPage_ +
 * i, and both painting and clicking rely on it. Painting runs from OnPaint through Draw, while
 * mouse presses run through the capture handlers into HandleClick, which changes the public page
 * or selection. Draw and HandleClick walk the strip from left to right with the same widths, taken
 * from the inactive left arrow and the empty slot images, so a change to one walk must be made in
 * the other too. The size also follows from these bitmaps, never from the items.
 */
#include "controls/ItemChooser.h"

#include "controls/SkinDrawing.h"
#include "foundation/platform/DisplayScale.h"
#include "render/DCContext.h"
#include "render/TextBlock.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

wxIMPLEMENT_CLASS(ItemChooser, CustomPanel);

wxBEGIN_EVENT_TABLE(ItemChooser, CustomPanel)
    EVT_PAINT(ItemChooser::OnPaint)
    EVT_ERASE_BACKGROUND(ItemChooser::OnEraseBackground)
    EVT_LEFT_DOWN(ItemChooser::OnLeftDown)
    EVT_LEFT_UP(ItemChooser::OnLeftUp)
    EVT_LEFT_DCLICK(ItemChooser::OnLeftDoubleClick)
    EVT_MOUSE_CAPTURE_LOST(ItemChooser::OnCaptureLost)
wxEND_EVENT_TABLE()

namespace {

constexpr int kLabelPointSize = 12;

// A null pointer becomes an invalid bitmap instead of being skipped, so each copy keeps the
// position of its slot.
std::vector<DeviceBitmap> Copies(const std::vector<const wxBitmap*>& bitmaps)
{
    std::vector<DeviceBitmap> copies;
    for (const wxBitmap* bitmap : bitmaps)
        copies.emplace_back(bitmap ? *bitmap : wxNullBitmap);
    return copies;
}

} // namespace

ItemChooser::ItemChooser(GuiStyle* style, wxWindow* parent, int id, const wxBitmap& activeLeft,
                         const wxBitmap& activeRight, const wxBitmap& left,
                         const wxBitmap& right, int slotsPerPage,
                         std::vector<const wxBitmap*> filledSlotBitmaps,
                         std::vector<const wxBitmap*> emptySlotBitmaps)
    : CustomPanel(style, parent, id, wxDefaultPosition, wxDefaultSize, L"CustomPanel")
    , activeLeft_(activeLeft)
    , activeRight_(activeRight)
    , left_(left)
    , right_(right)
    , filledSlotBitmaps_(Copies(filledSlotBitmaps))
    , emptySlotBitmaps_(Copies(emptySlotBitmaps))
    , textBlock_(std::make_unique<TextBlock>())
{
    // A slot exists only where both images are named; at least none.
    const size_t slots = std::min({size_t(std::max(slotsPerPage, 0)), filledSlotBitmaps_.size(),
                                   emptySlotBitmaps_.size()});
    // Both vectors are cut to the same length, so Draw and HandleClick can index them by slot
    // without a check. With 4 slots asked for, 3 filled and 5 empty images, 3 slots remain. A
    // negative request is raised to 0 before the cast, which would otherwise turn it into a huge
    // count.
    slotsPerPage_ = int(slots);
    filledSlotBitmaps_.resize(slots);
    emptySlotBitmaps_.resize(slots);

    // wxAutoBufferedPaintDC requires this style; the paint handler then covers the whole
    // background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);

    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetPointSize(kLabelPointSize);
    textBlock_->SetFont(font);
    textBlock_->SetColour(*wxWHITE);
    textBlock_->hAlign = TextBlock::kCentre;
    textBlock_->vAlign = TextBlock::kMiddle;

    // Must follow the trimming of the slot vectors, since the width is summed over the empty slot
    // images that are left.
    const wxSize size = ComputeSize();
    SetSize(size);
    SetMinSize(size);
}

ItemChooser::~ItemChooser() = default;

void ItemChooser::AddItem(const wxString& label, void* clientData)
{
    items_.push_back(std::make_unique<ChooserItem>(label, clientData));
}

void ItemChooser::Clear()
{
    // Selection 0 names no item while the list is empty, so GetItemData(selection) gives null
    // until an item is added.
    selection = 0;
    page = 0;
    items_.clear();
    Refresh();
}

void* ItemChooser::GetItemData(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return items_[size_t(index)]->clientData;
}

wxString ItemChooser::GetItemLabel(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return wxString();
    return items_[size_t(index)]->label;
}

// The slot check also guards the division below. With 3 slots per page, index 7 gives page 7 / 3 =
// 2, which shows items 6 to 8.
void ItemChooser::SetSelection(int index)
{
    if (index < 0 || index >= GetItemCount() || slotsPerPage_ <= 0)
        return;
    selection = index;
    page = index / slotsPerPage_;
}

wxSize ItemChooser::ComputeSize() const
{
    int width = skin::BitmapSize(&left_).x + skin::BitmapSize(&right_).x;
    int height = std::max({0, skin::BitmapSize(&left_).y, skin::BitmapSize(&right_).y});
    for (const DeviceBitmap& slot : emptySlotBitmaps_) {
        const wxSize size = slot.GetSize();
        width += size.x;
        height = std::max(height, size.y);
    }
    return wxSize(width, height);
}

// Minimum and maximum report the same computed size, so a sizer has no room to stretch or shrink
// the strip away from its bitmaps.
wxSize ItemChooser::GetMinSize() const
{
    return ComputeSize();
}

wxSize ItemChooser::GetMaxSize() const
{
    return ComputeSize();
}

bool ItemChooser::HasNextPage() const
{
    // Compares the first index of the following page with the item count. With 3 slots and 6
    // items, page 0 gives 3 < 6, so there is a next page; page 1 gives 6 < 6, so a full last page
    // is not followed by an empty one.
    return (page + 1) * slotsPerPage_ < GetItemCount();
}

void ItemChooser::Draw(wxDC& dc)
{
    // The toolkit shows no parent through a child here: paint its colour.
    const wxWindow* parent = GetParent();
    skin::ClearTo(dc, parent ? parent->GetBackgroundColour() : GetBackgroundColour());

    int x = 0;
    const int y = 0;
    const double scale = GetDeviceScale(this);
    skin::DrawMasked(dc, page > 0 ? &activeLeft_ : &left_, x, y, scale);
    // Advances by the inactive arrow's width whichever image was drawn, because ComputeSize and
    // HandleClick use that width as well.
    x += skin::BitmapSize(&left_).x;

    DCContext context(&dc);
    for (int i = 0; i < slotsPerPage_; ++i) {
        const int index = page * slotsPerPage_ + i;
        // The empty image sets the slot's width and label area even when the filled image is
        // drawn.
        const wxSize slotSize = emptySlotBitmaps_[size_t(i)].GetSize();
        if (index < GetItemCount()) {
            skin::DrawMasked(dc, &filledSlotBitmaps_[size_t(i)], x, y, scale);
            const wxString& label = items_[size_t(index)]->label;
            if (!label.empty() && slotSize.x > 0 && slotSize.y > 0) {
                textBlock_->SetText(label);
                textBlock_->Draw(context, wxRect(x, y, slotSize.x, slotSize.y));
            }
        } else {
            skin::DrawMasked(dc, &emptySlotBitmaps_[size_t(i)], x, y, scale);
        }
        x += slotSize.x;
    }

    skin::DrawMasked(dc, HasNextPage() ? &activeRight_ : &right_, x, y, scale);
}

// Moves a running right edge across the strip and takes the first part that ends beyond x. With a
// 20 pixel arrow and 50 pixel slots, x = 75 passes the edges 20 and 70 and stops at 120, which is
// slot 1; on page 2 with 3 slots that is item 1 + 3 * 2 = 7. Paging leaves the selection alone.
void ItemChooser::HandleClick(int x)
{
    int edge = skin::BitmapSize(&left_).x;
    if (x < edge) {
        if (page > 0) {
            --page;
            Refresh();
        }
        return;
    }
    for (int i = 0; i < slotsPerPage_; ++i) {
        edge += emptySlotBitmaps_[size_t(i)].GetSize().x;
        if (x < edge) {
            const int index = i + slotsPerPage_ * page;
            // An empty slot selects nothing: the owners read the selected
            // item's data unchecked.
            if (index < GetItemCount()) {
                selection = index;
                wxCommandEvent report(wxEVT_BUTTON, GetId());
                report.SetInt(index);
                report.SetEventObject(this);
                // The event is queued, not handled here, so selection is already set when the
                // owner's handler runs.
                wxPostEvent(GetEventHandler(), report);
            }
            return;
        }
    }
    edge += skin::BitmapSize(&right_).x;
    if (x < edge && HasNextPage()) {
        ++page;
        Refresh();
    }
}

void ItemChooser::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void ItemChooser::OnEraseBackground(wxEraseEvent&)
{
}

// The capture makes sure that the release arrives here even if the pointer has left the strip by
// then.
void ItemChooser::OnLeftDown(wxMouseEvent& event)
{
    if (!HasCapture())
        CaptureMouse();
    pressed_ = true;
    event.Skip();
}

void ItemChooser::OnLeftUp(wxMouseEvent& event)
{
    // Only a release that follows a press seen here counts. The release after a double click finds
    // pressed_ false, so that click is not handled twice.
    if (pressed_) {
        if (HasCapture())
            ReleaseMouse();
        pressed_ = false;
        HandleClick(event.GetX());
    }
    event.Skip();
}

void ItemChooser::OnLeftDoubleClick(wxMouseEvent& event)
{
    // The second click of a double click.
    HandleClick(event.GetX());
}

// wxWidgets demands a handler for this event from a window that captures the mouse. Dropping
// pressed_ cancels the click, so a later release does nothing.
void ItemChooser::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    pressed_ = false;
}
