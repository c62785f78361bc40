/*
 * Adds one more layer to the bitmap panel's drawing; the overlay is stored by its centre and
 * turned into a top left corner at each paint.
 */
#include "controls/OverlayPanel.h"

#include "controls/SkinDrawing.h"
#include "foundation/platform/DisplayScale.h"

wxIMPLEMENT_CLASS(OverlayPanel, BitmapPanel);

OverlayPanel::OverlayPanel(GuiStyle* style, wxWindow* parent, int id, const wxPoint& pos,
                           const wxSize& size, const wxString& name)
    : BitmapPanel(style, parent, id, pos, size, name)
{
}

OverlayPanel::~OverlayPanel() = default;

void OverlayPanel::SetOverlay(const wxBitmap& overlay, const wxPoint& centre)
{
    overlay_ = std::make_unique<DeviceBitmap>(overlay);
    overlayCentre_ = centre;
    Refresh(true);
}

void OverlayPanel::Draw(wxDC& dc, const wxRect& rect)
{
    BitmapPanel::Draw(dc, rect);
    // Before SetOverlay the pointer is null; the size is then 0 x 0 and DrawMasked draws nothing.
    // Halves are cut to whole pixels: a width of 33 centred on 100 starts at 84.
    const wxSize size = skin::BitmapSize(overlay_.get());
    skin::DrawMasked(dc, overlay_.get(), overlayCentre_.x - size.x / 2,
                     overlayCentre_.y - size.y / 2, GetDeviceScale(this));
}
