/*
 * Draws the face, the picture and the label of the large buttons in that order, leaving the layout
 * to the derived class. DrawButton chooses colours and picture from the pressed or active state,
 * lets PlacePicture take its share of the padded inside, and hands the rest to the text block. The
 * alignments given at construction decide where the label sits in that rest.
 */
#include "controls/LargePictureButton.h"

#include "controls/GuiStyle.h"
#include "controls/SkinDrawing.h"
#include "foundation/platform/DisplayScale.h"
#include "render/TextBlock.h"

#include <wx/dc.h>

#include <algorithm>

namespace {

constexpr int kPicturePadding = 8;

} // namespace

LargePictureButton::LargePictureButton(GuiStyle* skin, wxWindow* parent, int id,
                                       const wxString& label, const wxBitmap& bitmap,
                                       const wxBitmap& activeBitmap, int hAlign, int vAlign)
    : CustomButton(skin, parent, id, label)
    , bitmap_(bitmap)
    , activeBitmap_(activeBitmap)
    , textBlock_(std::make_unique<TextBlock>())
{
    textBlock_->hAlign = hAlign;
    textBlock_->vAlign = vAlign;
}

LargePictureButton::~LargePictureButton() = default;

void LargePictureButton::SetBitmaps(const wxBitmap& bitmap, const wxBitmap& activeBitmap)
{
    bitmap_ = bitmap;
    activeBitmap_ = activeBitmap;
}

wxSize LargePictureButton::GetMinSize() const
{
    // Padding counts on both sides: a 32 x 32 content asks for 48 x 48, and the base size wins on
    // an axis where it is larger.
    const wxSize content = GetContentSize();
    const wxSize base = CustomButton::GetMinSize();
    return wxSize(std::max(content.x + 2 * kPicturePadding, base.x),
                  std::max(content.y + 2 * kPicturePadding, base.y));
}

void LargePictureButton::DrawButton(wxDC& dc, const wxRect& rect)
{
    if (!skin_)
        return;
    const bool lit = IsPressed() || IsActive();
    skin::FillRoundedFace(dc, rect,
                          lit ? skin_->GetButtonActiveBackgroundColour()
                              : skin_->GetButtonBackgroundColour(),
                          radius_);
    // Without a valid active picture the normal one stays visible while the button is lit; only
    // the face and text colours change.
    const DeviceBitmap& picture = lit && activeBitmap_.IsOk() ? activeBitmap_ : bitmap_;
    // Deflate changes the rectangle it is called on, so it works on a copy of the const rect.
    wxRect inner = wxRect(rect).Deflate(kPicturePadding);
    if (picture.IsOk()) {
        // Must run before the label is drawn, since it shrinks inner to the space left for the
        // text.
        const wxPoint at = PlacePicture(skin::BitmapSize(&picture), inner);
        skin::DrawMasked(dc, &picture, at.x, at.y, GetDeviceScale(this));
    }
    DrawLabelBlock(*textBlock_, dc, inner, FaceTextColour(lit));
}
