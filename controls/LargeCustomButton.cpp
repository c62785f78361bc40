/*
 * Supplies the side-by-side layout for the drawing done in LargePictureButton: Measure gives the
 * content size, and PlacePicture positions the picture and narrows the rectangle that the label
 * then fills.
 */
#include "controls/LargeCustomButton.h"

#include "controls/SkinDrawing.h"
#include "render/TextBlock.h"

// The run-time class information names CustomButton as the base because LargePictureButton
// declares none of its own.
wxIMPLEMENT_CLASS(LargeCustomButton, CustomButton);

namespace {

// Between the picture and the label.
constexpr int kPictureGap = 8;

} // namespace

LargeCustomButton::LargeCustomButton(GuiStyle* skin, wxWindow* parent, int id,
                                     const wxString& label, const wxBitmap& bitmap,
                                     const wxBitmap& activeBitmap)
    : LargePictureButton(skin, parent, id, label, bitmap, activeBitmap, TextBlock::kLeft,
                         TextBlock::kMiddle)
{
}

wxSize LargeCustomButton::Measure(wxDC& dc)
{
    if (GetBitmap().IsOk())
        return skin::BitmapSize(&GetBitmap());
    return MeasureLabelBlock(GetTextBlock(), dc);
}

// For an inner rectangle at (8, 8) of 184 x 64 and a 32 x 32 picture with a label, the picture
// stands at (8, 24) and the label gets x = 48 and width 144.
wxPoint LargeCustomButton::PlacePicture(const wxSize& size, wxRect& inner)
{
    const int x = GetLabel().empty() ? inner.x + (inner.width - size.x) / 2 : inner.x;
    const wxPoint at(x, inner.y + (inner.height - size.y) / 2);
    inner.x += size.x + kPictureGap;
    inner.width -= size.x + kPictureGap;
    return at;
}
