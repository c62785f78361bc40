/*
 * Keeps one bitmap that serves both layout and painting: the size queries answer with its
 * dimensions when the size mode asks for it, and the paint handler places it by the draw mode.
 * Both modes are plain public fields read at the time of use, so changing one neither repaints nor
 * lays out by itself. Clicks take a separate path and do not depend on the bitmap.
 */
#include "controls/BitmapPanel.h"

#include "controls/SkinDrawing.h"
#include "foundation/platform/DisplayScale.h"

#include <wx/dcbuffer.h>

wxIMPLEMENT_CLASS(BitmapPanel, CustomPanel);

wxBEGIN_EVENT_TABLE(BitmapPanel, CustomPanel)
    EVT_PAINT(BitmapPanel::OnPaint)
    EVT_LEFT_DOWN(BitmapPanel::OnLeftDown)
wxEND_EVENT_TABLE()

BitmapPanel::BitmapPanel(GuiStyle* style, wxWindow* parent, int id, const wxPoint& pos,
                         const wxSize& size, const wxString& name)
    : CustomPanel(style, parent, id, pos, size, name)
{
    // The paint handler covers every pixel; GTK erases unreliably.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

BitmapPanel::~BitmapPanel() = default;

void BitmapPanel::SetBitmap(const wxBitmap& bitmap)
{
    bitmap_ = std::make_unique<DeviceBitmap>(bitmap);
    Refresh(true);
}

wxSize BitmapPanel::GetMinSize() const
{
    if (bitmap_ && (sizeMode == kSizeExact || sizeMode == kSizeAtLeast))
        return skin::BitmapSize(bitmap_.get());
    return CustomPanel::GetMinSize();
}

wxSize BitmapPanel::GetMaxSize() const
{
    if (bitmap_ && (sizeMode == kSizeExact || sizeMode == kSizeAtMost))
        return skin::BitmapSize(bitmap_.get());
    return CustomPanel::GetMaxSize();
}

void BitmapPanel::Draw(wxDC& dc, const wxRect& rect)
{
    skin::ClearTo(dc, GetBackgroundColour());
    const wxSize size = skin::BitmapSize(bitmap_.get());
    // Covers the time before SetBitmap, and keeps the tiling loops below from stepping by 0 and
    // never ending.
    if (size.x <= 0 || size.y <= 0)
        return;

    const double scale = GetDeviceScale(this);
    switch (drawMode) {
    case kDrawOrigin:
    case kDrawOrigin2:
        skin::DrawMasked(dc, bitmap_.get(), 0, 0, scale);
        break;
    case kDrawTopRight:
        skin::DrawMasked(dc, bitmap_.get(), rect.x + rect.width - size.x, 0, scale);
        break;
    case kDrawCentred:
        // A bitmap larger than the rect gets a negative offset and is cropped on both sides: 140
        // in a width of 100 starts 20 to the left.
        skin::DrawMasked(dc, bitmap_.get(), rect.x + (rect.width - size.x) / 2,
                         rect.y + (rect.height - size.y) / 2, scale);
        break;
    case kDrawTiled:
        // The last column and row may overhang: tiles of 40 in a width of 100 start at 0, 40 and
        // 80.
        for (int y = rect.y; y < rect.y + rect.height; y += size.y) {
            for (int x = rect.x; x < rect.x + rect.width; x += size.x)
                skin::DrawMasked(dc, bitmap_.get(), x, y, scale);
        }
        break;
    default:
        break;
    }
}

void BitmapPanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc, wxRect(wxPoint(0, 0), GetClientSize()));
}

void BitmapPanel::OnLeftDown(wxMouseEvent&)
{
    // Posted, not processed: the owner's handler runs after this one has
    // returned, and the event climbs to the parent like a button's click.
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    // Lets a handler that serves several panels tell which one was clicked.
    click.SetEventObject(this);
    wxPostEvent(GetEventHandler(), click);
}
