/*
 * Fills an idle and an active set of slices once, in the constructor; each paint then picks one
 * set, draws its ends, stretches its middle between them and lays the label on top. Layout sizes
 * come from the idle set alone, so a press never moves the neighbours. Each set keeps its own
 * stretched middle, so switching between the two states does not throw away the other's cached
 * bitmap.
 */
#include "controls/BackgroundButton.h"

#include "controls/GuiStyle.h"
#include "controls/SkinDrawing.h"
#include "foundation/platform/DisplayScale.h"
#include "render/DCContext.h"
#include "render/TextBlock.h"

#include <wx/dc.h>
#include <wx/image.h>

wxIMPLEMENT_CLASS(BackgroundButton, CustomButton);

BackgroundButton::BackgroundButton(GuiStyle* skin, wxWindow* parent, int id,
                                   const wxString& label, const wxColour& textColour,
                                   const wxBitmap& left, const wxBitmap& middle,
                                   const wxBitmap& right, const wxBitmap& activeLeft,
                                   const wxBitmap& activeMiddle, const wxBitmap& activeRight)
    : CustomButton(skin, parent, id, label)
    , textColour_(textColour)
    , textBlock_(std::make_unique<TextBlock>())
{
    idle_.left = left;
    idle_.middle = middle;
    idle_.right = right;
    active_.left = activeLeft;
    active_.middle = activeMiddle;
    active_.right = activeRight;
    textBlock_->hAlign = TextBlock::kCentre;
    textBlock_->vAlign = TextBlock::kMiddle;
}

BackgroundButton::~BackgroundButton() = default;

wxSize BackgroundButton::Measure(wxDC&)
{
    // The label plays no part in the width: ends of 8 and a middle of 20 give 36, however long the
    // text is.
    return wxSize(skin::BitmapSize(&idle_.left).x + skin::BitmapSize(&idle_.middle).x
                      + skin::BitmapSize(&idle_.right).x,
                  skin::BitmapSize(&idle_.middle).y);
}

wxSize BackgroundButton::GetMaxSize() const
{
    return wxSize(CustomButton::GetMaxSize().x, skin::BitmapSize(&idle_.middle).y);
}

void BackgroundButton::DrawSlices(wxDC& dc, const wxRect& rect, SliceSet& set)
{
    const double scale = GetDeviceScale(this);
    const int leftWidth = set.left.GetSize().x;
    const int rightWidth = set.right.GetSize().x;
    skin::DrawMasked(dc, &set.left, rect.x, rect.y, scale);
    // Anchored to the right edge: in a rect at x 0 that is 100 wide, an end of 12 starts at 88.
    skin::DrawMasked(dc, &set.right, rect.x + rect.width - rightWidth, rect.y, scale);

    const int middleWidth = rect.width - leftWidth - rightWidth;
    const wxSize slice = set.middle.GetSize();
    // Two ends of 15 in a width of 30 leave nothing to fill, so only the ends are drawn and no
    // empty bitmap is requested.
    if (middleWidth <= 0 || slice.x <= 0 || slice.y <= 0)
        return;
    if (!set.scaledMiddle || set.scaledWidth != middleWidth || set.scaledScale != scale) {
        // Nearest neighbour, as the stretch always was: a smooth stretch
        // would blur the slice's edges into the ends'.
        set.scaledMiddle = std::make_unique<wxBitmap>(
            MakeDeviceBitmap(set.middle.GetBitmap().ConvertToImage(),
                             wxSize(middleWidth, slice.y), scale, wxIMAGE_QUALITY_NEAREST));
        set.scaledWidth = middleWidth;
        set.scaledScale = scale;
        ++rescaleCount_;
    }
    if (set.scaledMiddle->IsOk())
        dc.DrawBitmap(*set.scaledMiddle, rect.x + leftWidth, rect.y, false);
}

void BackgroundButton::DrawButton(wxDC& dc, const wxRect& rect)
{
    DrawSlices(dc, rect, IsPressed() || IsActive() ? active_ : idle_);

    const wxString label = GetLabel();
    // The skin supplies the disabled text colour, so without one the label is left out.
    if (label.empty() || !skin_)
        return;
    // Set again on each paint, because label, font and enabled state can change between paints.
    textBlock_->SetText(label);
    textBlock_->SetFont(GetFont());
    textBlock_->SetColour(
        TextColour(IsEnabled() ? textColour_ : skin_->GetButtonDisabledTextColour()));
    DCContext context(&dc);
    textBlock_->Draw(context, rect);
}
