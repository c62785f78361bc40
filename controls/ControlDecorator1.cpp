/*
 * Paints a rounded frame as a stack of filled rounded rectangles, each covering the middle of the
 * one before, so that the uncovered rims show as borders and title bar. The constructor reserves
 * the room with spacers, SetLabel enlarges the top one for a title, and AddContent puts the
 * content between them. Draw and GetOutline work out the outer shape separately from the same
 * margin and radius, so the two must be changed together.
 */
#include "controls/ControlDecorator1.h"

#include "controls/GuiStyle.h"
#include "controls/SkinDrawing.h"

#include <wx/dc.h>
#include <wx/region.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(ControlDecorator1, ControlDecorator);

namespace {

void FillRounded(wxDC& dc, const wxColour& colour, int x, int y, int width, int height,
                 double radius)
{
    if (width <= 0 || height <= 0)
        return;
    dc.SetBrush(skin::SolidBrush(colour));
    // wxDC reads a negative radius as a proportion of the smaller side, so it is clamped to 0,
    // which gives square corners.
    dc.DrawRoundedRectangle(x, y, width, height, radius > 0 ? radius : 0);
}

} // namespace

ControlDecorator1::ControlDecorator1(int radius, int titleHeight, int borderWidth, int margin,
                                     int padding, GuiStyle* style, wxWindow* parent, int id,
                                     const wxPoint& pos, const wxSize& size, const wxString& name)
    : ControlDecorator(style, parent, id, pos, size, name)
    , radius_(radius)
    , titleHeight_(titleHeight)
    , borderWidth_(borderWidth)
    , margin_(margin)
    , padding_(padding)
{
    if (style_) {
        SetBackgroundColour(style_->GetDialogBackgroundColour());
        SetForegroundColour(style_->GetDialogTextColour());
    }

    // Border 2, margin 4 and padding 5 give t = 12; the extra 1 is the outer border line.
    const int t = GetSpacing();
    contentSizer_ = new wxBoxSizer(wxVERTICAL);
    contentSizer_->AddSpacer(t);
    contentSizer_->AddSpacer(t);

    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    outer->AddSpacer(t);
    outer->Add(contentSizer_, 1, wxEXPAND);
    outer->AddSpacer(t);
    SetSizer(outer);
}

void ControlDecorator1::SetLabel(const wxString& label)
{
    label_ = label;
    // With margin 4, title 24, padding 5 and border 2 the top spacer becomes 36, against 12
    // without a label.
    const int side = margin_ + (label.empty() ? 0 : titleHeight_) + padding_ + borderWidth_ + 1;
    // The cast selects GetItem's index overload, because a plain 0 could also mean a null pointer.
    // Item 0 is the top spacer before and after AddContent.
    contentSizer_->GetItem(size_t(0))->SetMinSize(side, side);
    InvalidateBestSize();
}

void ControlDecorator1::AddContent(wxWindow* content)
{
    contentSizer_->Insert(1, content, 1, wxEXPAND);
    Layout();
}

wxRegion ControlDecorator1::GetOutline(const wxSize& size) const
{
    const wxRect frame(margin_, margin_, size.x - 2 * margin_, size.y - 2 * margin_);
    if (frame.width <= 0 || frame.height <= 0)
        return wxRegion();
    return skin::RoundedRegion(frame, radius_ + 1);
}

void ControlDecorator1::Draw(wxDC& dc, const wxRect& rect)
{
    dc.SetPen(*wxTRANSPARENT_PEN);

    const wxColour outer = style_ ? style_->GetDialogOuterBorderColour() : wxColour();
    int x = rect.x + margin_;
    int y = rect.y + margin_;
    int width = rect.width - 2 * margin_;
    int height = rect.height - 2 * margin_;
    FillRounded(dc, outer, x, y, width, height, radius_ + 1);

    x += 1;
    y += 1;
    width -= 2;
    height -= 2;

    if (!label_.empty()) {
        if (style_)
            FillRounded(dc, style_->GetDialogTitleBackgroundColour(), x, y, width, height,
                        radius_);
        const wxColour text = style_ ? style_->GetDialogTitleTextColour() : wxColour();
        if (text.IsOk()) {
            const wxFont previous = dc.GetFont();
            dc.SetFont(GetFont());
            dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
            dc.SetTextForeground(text);
            // A fixed place in the title bar. Measured from the frame's
            // corner: from the window's, a frame with a margin would put the
            // title above its bar (the same place when the margin is 0).
            dc.DrawText(label_, rect.x + margin_ + radius_ * 5 / 4,
                        rect.y + margin_ + titleHeight_ / 2 - 7);
            dc.SetFont(previous);
        }
        // The inner frame starts below the bar and leaves the title colour visible above it: with
        // title 24, an area 98 high at y 1 becomes 74 high at y 25.
        y += titleHeight_;
        height -= titleHeight_;
    }

    if (style_) {
        FillRounded(dc, style_->GetDialogInnerBorderColour(), x, y, width, height, radius_);
        // The radius shrinks with the inset to keep the corners concentric: radius 8 and border 2
        // leave 6.
        FillRounded(dc, style_->GetDialogBackgroundColour(), x + borderWidth_, y + borderWidth_,
                    width - 2 * borderWidth_, height - 2 * borderWidth_, radius_ - borderWidth_);
    }

    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}
