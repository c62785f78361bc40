/*
 * Draws a button from up to three images, or from its label when the idle image is invalid.
 * Measure and DrawButton both test the idle image, so the size reported and the content painted
 * are of the same kind.
 */
#include "controls/CustomButton1.h"

#include "controls/GuiStyle.h"
#include "controls/SkinDrawing.h"
#include "foundation/platform/DisplayScale.h"

#include <wx/dc.h>

wxIMPLEMENT_CLASS(CustomButton1, CustomButton);

CustomButton1::CustomButton1(GuiStyle* skin, wxWindow* parent, int id, const wxString& label,
                             const wxBitmap& bitmap, const wxBitmap& pressedBitmap,
                             const wxBitmap& disabledBitmap)
    : CustomButton(skin, parent, id, label)
    , bitmap_(bitmap)
    , pressedBitmap_(pressedBitmap)
    , disabledBitmap_(disabledBitmap)
{
}

wxSize CustomButton1::Measure(wxDC& dc)
{
    if (bitmap_.IsOk())
        return skin::BitmapSize(&bitmap_);
    return LabelExtent(dc);
}

void CustomButton1::DrawButton(wxDC& dc, const wxRect& rect)
{
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const wxPoint at = CentredOrigin(rect);
    if (bitmap_.IsOk()) {
        const DeviceBitmap* shown = &bitmap_;
        // Disabled is tested first and wins over pressed. Without a valid disabled image the
        // second test still runs, so a disabled button that is active shows the pressed image if
        // there is one.
        if (!IsEnabled() && disabledBitmap_.IsOk())
            shown = &disabledBitmap_;
        else if ((IsPressed() || IsActive()) && pressedBitmap_.IsOk())
            shown = &pressedBitmap_;
        skin::DrawMasked(dc, shown, at.x, at.y, GetDeviceScale(this));
    } else if (skin_) {
        DrawLabelAt(dc, at.x, at.y,
                    IsEnabled() ? skin_->GetButtonTextColour()
                                : skin_->GetButtonDisabledTextColour());
    }
    dc.SetBrush(wxNullBrush);
}
