/*
 * Paints a notebook tab as a rounded face with an image or a label on top, and sizes it from that
 * content. Measure and DrawButton both choose between image and label by the idle image alone, so
 * a valid active image without an idle one still makes a text tab.
 */
#include "controls/CustomButton3.h"

#include "controls/GuiStyle.h"
#include "controls/SkinDrawing.h"
#include "foundation/platform/DisplayScale.h"

#include <wx/dc.h>

#include <algorithm>

wxIMPLEMENT_CLASS(CustomButton3, CustomButton);

namespace {

// Total per axis, not per side: content 40 wide asks for 48, unless the base minimum is larger.
constexpr int kPadding = 8;
constexpr int kRadius = 4;

} // namespace

CustomButton3::CustomButton3(GuiStyle* skin, wxWindow* parent, int id, const wxString& label,
                             const wxBitmap& bitmap, const wxBitmap& activeBitmap)
    : CustomButton(skin, parent, id, label)
    , bitmap_(bitmap)
    , activeBitmap_(activeBitmap)
{
}

wxSize CustomButton3::Measure(wxDC& dc)
{
    if (bitmap_.IsOk())
        return skin::BitmapSize(&bitmap_);
    return LabelExtent(dc);
}

wxSize CustomButton3::GetMinSize() const
{
    const wxSize content = GetContentSize();
    const wxSize base = CustomButton::GetMinSize();
    return wxSize(std::max(content.x + kPadding, base.x), std::max(content.y + kPadding, base.y));
}

void CustomButton3::DrawButton(wxDC& dc, const wxRect& rect)
{
    if (!skin_)
        return;
    const bool lit = IsPressed() || IsActive();
    // The face reaches below the control, so only its top corners show
    // rounded; the lit tab stands one pixel taller.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(skin::SolidBrush(lit ? skin_->GetTabActiveBackgroundColour()
                                     : skin_->GetTabBackgroundColour()));
    // For a rect 30 high the lit face spans 1 to 35 below rect.y and the unlit one 2 to 36, so the
    // lower corners, of radius 4, begin past the rect's bottom.
    if (rect.width > 0 && rect.height > 0)
        dc.DrawRoundedRectangle(rect.x, rect.y + (lit ? 1 : 2), rect.width, rect.height + 4,
                                kRadius);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);

    const wxPoint at = CentredOrigin(rect);
    if (bitmap_.IsOk()) {
        skin::DrawMasked(dc, lit && activeBitmap_.IsOk() ? &activeBitmap_ : &bitmap_, at.x, at.y,
                         GetDeviceScale(this));
    } else {
        DrawLabelAt(dc, at.x, at.y,
                    lit ? skin_->GetTabActiveTextColour() : skin_->GetTabTextColour());
    }
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}
