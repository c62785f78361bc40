#include "controls/CustomButton2.h"

#include "controls/GuiStyle.h"
#include "controls/SkinDrawing.h"
#include "render/TextBlock.h"

#include <wx/dc.h>

#include <algorithm>

wxIMPLEMENT_CLASS(CustomButton2, CustomButton);

namespace {

// The room between the face's edge and the text, on each side.
constexpr int kTextInset = 4;

} // namespace

CustomButton2::CustomButton2(GuiStyle* skin, wxWindow* parent, int id, const wxString& label)
    : CustomButton(skin, parent, id, label)
    , textBlock_(std::make_unique<TextBlock>())
{
    textBlock_->hAlign = TextBlock::kCentre;
    textBlock_->vAlign = TextBlock::kMiddle;
}

CustomButton2::~CustomButton2() = default;

wxSize CustomButton2::Measure(wxDC& dc)
{
    return MeasureLabelBlock(*textBlock_, dc);
}

wxSize CustomButton2::GetMinSize() const
{
    const wxSize content = GetContentSize();
    const wxSize base = CustomButton::GetMinSize();
    return wxSize(std::max(content.x + 2 * kTextInset, base.x),
                  std::max(content.y + 2 * kTextInset, base.y));
}

wxSize CustomButton2::GetCompactSize() const
{
    // Four pixels in from the edge, as the face writes it, a label's first
    // and last letters would stand in the rounding of the ends.
    return wxSize(GetContentSize().x + 2 * radius_, GetContentSize().y + 2 * kTextInset);
}

void CustomButton2::DrawButton(wxDC& dc, const wxRect& rect)
{
    if (!skin_)
        return;
    const bool lit = alwaysActive || IsActive();
    skin::FillRoundedFace(dc, rect,
                          lit ? skin_->GetButtonActiveBackgroundColour()
                              : skin_->GetButtonBackgroundColour(),
                          radius_);
    DrawLabelBlock(*textBlock_, dc, wxRect(rect).Deflate(kTextInset), FaceTextColour(lit));
}
