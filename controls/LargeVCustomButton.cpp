/*
 * Supplies the stacked layout for the drawing done in LargePictureButton: the picture takes its
 * height off the top of the inside, and the label gets what remains below.
 */
#include "controls/LargeVCustomButton.h"

#include "controls/SkinDrawing.h"
#include "render/TextBlock.h"

wxIMPLEMENT_CLASS(LargeVCustomButton, CustomButton);

LargeVCustomButton::LargeVCustomButton(GuiStyle* skin, wxWindow* parent, int id,
                                       const wxString& label, const wxBitmap& bitmap,
                                       const wxBitmap& activeBitmap)
    : LargePictureButton(skin, parent, id, label, bitmap, activeBitmap, TextBlock::kCentre,
                         TextBlock::kTop)
{
}

wxSize LargeVCustomButton::Measure(wxDC& dc)
{
    const wxSize label = MeasureLabelBlock(GetTextBlock(), dc);
    if (!GetBitmap().IsOk())
        return label;
    const wxSize picture = skin::BitmapSize(&GetBitmap());
    // A 48 x 48 picture over a label 16 high measures 48 x 64.
    return wxSize(picture.x, picture.y + label.y);
}

// For an inner rectangle at (8, 8) of 100 x 84 and a 48 x 48 picture with a label, the picture
// stands at (34, 8) and the label gets y = 56 and height 36.
wxPoint LargeVCustomButton::PlacePicture(const wxSize& size, wxRect& inner)
{
    // No gap between picture and label.
    const int y = GetLabel().empty() ? inner.y + (inner.height - size.y) / 2 : inner.y;
    const wxPoint at(inner.x + (inner.width - size.x) / 2, y);
    inner.y += size.y;
    inner.height -= size.y;
    return at;
}
