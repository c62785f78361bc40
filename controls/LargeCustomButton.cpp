#include "controls/LargeCustomButton.h"

#include "controls/GuiStyle.h"
#include "controls/SkinDrawing.h"
#include "render/TextBlock.h"

#include <wx/dc.h>

#include <algorithm>

wxIMPLEMENT_CLASS(LargeCustomButton, CustomButton);

namespace {

constexpr int kPadding = 8;
constexpr int kGap = 8;

} // namespace

LargeCustomButton::LargeCustomButton(GuiStyle* skin, wxWindow* parent, int id,
                                     const wxString& label, const wxBitmap& bitmap,
                                     const wxBitmap& activeBitmap)
    : CustomButton(skin, parent, id, label)
    , bitmap_(bitmap)
    , activeBitmap_(activeBitmap)
    , textBlock_(std::make_unique<TextBlock>())
{
    textBlock_->hAlign = TextBlock::kLeft;
    textBlock_->vAlign = TextBlock::kMiddle;
}

LargeCustomButton::~LargeCustomButton() = default;

void LargeCustomButton::SetBitmaps(const wxBitmap& bitmap, const wxBitmap& activeBitmap)
{
    bitmap_ = bitmap;
    activeBitmap_ = activeBitmap;
}

wxSize LargeCustomButton::Measure(wxDC& dc)
{
    if (bitmap_.IsOk())
        return skin::BitmapSize(&bitmap_);
    return MeasureLabelBlock(*textBlock_, dc);
}

wxSize LargeCustomButton::GetMinSize() const
{
    const wxSize content = GetContentSize();
    const wxSize base = CustomButton::GetMinSize();
    return wxSize(std::max(content.x + 2 * kPadding, base.x),
                  std::max(content.y + 2 * kPadding, base.y));
}

void LargeCustomButton::DrawButton(wxDC& dc, const wxRect& rect)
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
        const int x = GetLabel().empty() ? inner.x + (inner.width - size.x) / 2 : inner.x;
        skin::DrawMasked(dc, &picture, x, inner.y + (inner.height - size.y) / 2);
        inner.x += size.x + kGap;
        inner.width -= size.x + kGap;
    }
    DrawLabelBlock(*textBlock_, dc, inner, FaceTextColour(lit));
}
