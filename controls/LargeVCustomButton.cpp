#include "controls/LargeVCustomButton.h"

#include "controls/GuiStyle.h"
#include "controls/SkinDrawing.h"
#include "render/TextBlock.h"

#include <wx/dc.h>

#include <algorithm>

wxIMPLEMENT_CLASS(LargeVCustomButton, CustomButton);

namespace {

constexpr int kPadding = 8;

} // namespace

LargeVCustomButton::LargeVCustomButton(GuiStyle* skin, wxWindow* parent, int id,
                                       const wxString& label, const wxBitmap& bitmap,
                                       const wxBitmap& activeBitmap)
    : CustomButton(skin, parent, id, label)
    , bitmap_(bitmap)
    , activeBitmap_(activeBitmap)
    , textBlock_(std::make_unique<TextBlock>())
{
    textBlock_->hAlign = TextBlock::kCentre;
    textBlock_->vAlign = TextBlock::kTop;
}

LargeVCustomButton::~LargeVCustomButton() = default;

void LargeVCustomButton::SetBitmaps(const wxBitmap& bitmap, const wxBitmap& activeBitmap)
{
    bitmap_ = bitmap;
    activeBitmap_ = activeBitmap;
}

wxSize LargeVCustomButton::Measure(wxDC& dc)
{
    const wxSize label = MeasureLabelBlock(*textBlock_, dc);
    if (!bitmap_.IsOk())
        return label;
    const wxSize picture = skin::BitmapSize(&bitmap_);
    return wxSize(picture.x, picture.y + label.y);
}

wxSize LargeVCustomButton::GetMinSize() const
{
    const wxSize content = GetContentSize();
    const wxSize base = CustomButton::GetMinSize();
    return wxSize(std::max(content.x + 2 * kPadding, base.x),
                  std::max(content.y + 2 * kPadding, base.y));
}

void LargeVCustomButton::DrawButton(wxDC& dc, const wxRect& rect)
{
    if (!skin_)
        return;
    const bool lit = IsPressed() || IsActive();
    skin::FillRoundedFace(dc, rect,
                          lit ? skin_->GetButtonActiveBackgroundColour()
                              : skin_->GetButtonBackgroundColour(),
                          radius_);
    const wxBitmap& picture = lit && activeBitmap_.IsOk() ? activeBitmap_ : bitmap_;
    wxRect inner = wxRect(rect).Deflate(kPadding);
    if (picture.IsOk()) {
        const wxSize size = skin::BitmapSize(&picture);
        const int y = GetLabel().empty() ? inner.y + (inner.height - size.y) / 2 : inner.y;
        skin::DrawMasked(dc, &picture, inner.x + (inner.width - size.x) / 2, y);
        inner.y += size.y;
        inner.height -= size.y;
    }
    DrawLabelBlock(*textBlock_, dc, inner, FaceTextColour(lit));
}
