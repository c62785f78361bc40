/*
 * Draws an open-stepped border line and, over its upper left part, a slanted title tab. The
 * constructor reserves fixed room for both, and TabWidth ties the tab to the frame and label
 * widths measured during Draw. The colours come from the style at each paint; a part whose colour
 * is not valid is left out, so without a style nothing is drawn.
 */
#include "controls/ControlDecorator3.h"

#include "controls/GuiStyle.h"
#include "controls/SkinDrawing.h"

#include <wx/dc.h>
#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_CLASS(ControlDecorator3, ControlDecorator);

ControlDecorator3::ControlDecorator3(int titleHeight, int borderWidth, int margin, int padding,
                                     GuiStyle* style, wxWindow* parent, int id,
                                     const wxPoint& pos, const wxSize& size, const wxString& name)
    : ControlDecorator(style, parent, id, pos, size, name)
    , titleHeight_(titleHeight)
    , borderWidth_(borderWidth)
    , margin_(margin)
    , padding_(padding)
{
    const int t = borderWidth_ + margin_ + padding_ + 1;
    contentSizer_ = new wxBoxSizer(wxHORIZONTAL);
    contentSizer_->AddSpacer(t);
    contentSizer_->AddSpacer(t);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    // The tab's room is reserved with or without a label. Title 20, border 2, margin 4 and padding
    // 3 give t = 10, so 40 on top and 20 at the bottom.
    outer->AddSpacer(titleHeight_ * 3 / 2 + t);
    outer->Add(contentSizer_, 1, wxEXPAND);
    outer->AddSpacer(titleHeight_ / 2 + t);
    SetSizer(outer);
}

int ControlDecorator3::TabWidth(int frameWidth, int labelWidth, int titleHeight)
{
    // Frame 300 and title 20: a label 80 wide gives max(100, 90) = 100, one 120 wide gives 130.
    return std::max(frameWidth / 3, labelWidth + titleHeight / 2);
}

void ControlDecorator3::AddContent(wxWindow* content)
{
    contentSizer_->Insert(1, content, 1, wxEXPAND);
    Layout();
}

void ControlDecorator3::Draw(wxDC& dc, const wxRect& rect)
{
    const wxFont previous = dc.GetFont();
    // Must come before GetTextExtent, which measures in the DC's current font; the tab would
    // otherwise not fit the text drawn later.
    dc.SetFont(GetFont());

    const int x0 = rect.x + margin_;
    const int y0 = rect.y + margin_;
    const int w = rect.width - 2 * margin_;
    const int h = rect.height - 2 * margin_;
    const int th = titleHeight_ / 2;
    const int bh = borderWidth_ / 2;

    int labelWidth = 0;
    if (!label_.empty()) {
        int labelHeight = 0;
        dc.GetTextExtent(label_, &labelWidth, &labelHeight);
    }
    const int tabWidth = TabWidth(w, labelWidth, titleHeight_);

    const wxColour border = style_ ? style_->GetDialogOuterBorderColour() : wxColour();
    if (w > 0 && h > 0 && border.IsOk() && borderWidth_ > 0) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(border, borderWidth_, wxPENSTYLE_SOLID));
        // The step begins halfway between the tab's lower right corner and the frame's right edge:
        // w 300 and tab 100 put it 200 right of x0.
        const int stepX = x0 + tabWidth + (w - tabWidth) / 2;
        // The points are inset by half the pen width to keep the stroke inside the frame. The
        // first point is repeated at the end because DrawLines does not close the shape.
        const wxPoint frame[] = {
            {x0 + bh, y0 + th},         {stepX, y0 + th},
            {stepX + th, y0 + bh},      {x0 + w - bh, y0 + bh},
            {x0 + w - bh, y0 + h - bh}, {x0 + bh, y0 + h - bh},
            {x0 + bh, y0 + th},
        };
        dc.DrawLines(int(WXSIZEOF(frame)), frame);
    }

    const wxColour tab = style_ ? style_->GetDialogTitleBackgroundColour() : wxColour();
    if (tab.IsOk()) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(skin::SolidBrush(tab));
        // Painted after the border, so it covers the line's left end. With tab 100 and title 20
        // the top edge is 120 long and the bottom edge 100.
        const wxPoint shape[] = {
            {x0, y0},
            {x0 + tabWidth + titleHeight_, y0},
            {x0 + tabWidth, y0 + titleHeight_},
            {x0, y0 + titleHeight_},
        };
        dc.DrawPolygon(int(WXSIZEOF(shape)), shape, 0, 0, wxODDEVEN_RULE);
    }

    const wxColour text = style_ ? style_->GetDialogTitleTextColour() : wxColour();
    if (!label_.empty() && text.IsOk()) {
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetTextForeground(text);
        // Fixed place in the decorator's own coordinates.
        dc.DrawText(label_, th, th - 7);
    }

    dc.SetFont(previous);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}
