/*
 * Surrounds the content with fixed spacers and paints one plate behind it through skin::DrawPlate.
 * The two corner flags and the background colour are read at each Draw, so a change to a flag
 * shows at the next repaint.
 */
#include "controls/ControlDecorator2.h"

#include "controls/SkinDrawing.h"

#include <wx/sizer.h>

wxIMPLEMENT_CLASS(ControlDecorator2, ControlDecorator);

ControlDecorator2::ControlDecorator2(int hMargin, int vMargin, GuiStyle* style, wxWindow* parent,
                                     int id, const wxPoint& pos, const wxSize& size,
                                     const wxString& name)
    : ControlDecorator(style, parent, id, pos, size, name)
    , hMargin_(hMargin)
    , vMargin_(vMargin)
{
    contentSizer_ = new wxBoxSizer(wxVERTICAL);
    contentSizer_->AddSpacer(vMargin_);
    contentSizer_->AddSpacer(vMargin_);

    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    outer->AddSpacer(hMargin_);
    outer->Add(contentSizer_, 1, wxEXPAND);
    outer->AddSpacer(hMargin_);
    SetSizer(outer);
}

void ControlDecorator2::AddContent(wxWindow* content)
{
    // Index 1 lies between the two vMargin_ spacers; a second call would push the earlier content
    // down, not replace it.
    contentSizer_->Insert(1, content, 1, wxEXPAND);
    Layout();
}

void ControlDecorator2::Draw(wxDC& dc, const wxRect& rect)
{
    skin::DrawPlate(dc, rect, GetBackgroundColour(), squareTopLeft, squareTopRight);
}
