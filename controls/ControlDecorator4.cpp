/*
 * Stacks a bold title and the content on a plate that is painted in the window's foreground
 * colour. SetForegroundColour therefore recolours the plate and hands the same colour to the title
 * as its background, while the title's text colour is set once from the style. SetLabel passes its
 * text on to the title, which is a child window and paints itself.
 */
#include "controls/ControlDecorator4.h"

#include "controls/GuiStyle.h"
#include "controls/SkinDrawing.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_CLASS(ControlDecorator4, ControlDecorator);

ControlDecorator4::ControlDecorator4(int hMargin, int vMargin, GuiStyle* style, wxWindow* parent,
                                     int id, const wxPoint& pos, const wxSize& size,
                                     const wxString& name)
    : ControlDecorator(style, parent, id, pos, size, name)
    , hMargin_(hMargin)
    , vMargin_(vMargin)
{
    title_ = new wxStaticText(this, wxID_ANY, L" ", wxDefaultPosition, wxDefaultSize, 0,
                              L"staticText");
    title_->SetFont(title_->GetFont().Bold());
    if (style_)
        title_->SetForegroundColour(style_->GetDialogTextColour());

    contentSizer_ = new wxBoxSizer(wxVERTICAL);
    contentSizer_->AddSpacer(vMargin_);
    contentSizer_->Add(title_, 0, wxEXPAND);
    contentSizer_->AddSpacer(vMargin_);

    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    outer->AddSpacer(hMargin_);
    outer->Add(contentSizer_, 1, wxEXPAND);
    outer->AddSpacer(hMargin_);
    SetSizer(outer);
}

void ControlDecorator4::SetLabel(const wxString& label)
{
    label_ = label;
    title_->SetLabel(label);
    InvalidateBestSize();
}

bool ControlDecorator4::SetForegroundColour(const wxColour& colour)
{
    // The base call comes first because Draw reads the colour back through GetForegroundColour.
    // Its result is returned unchanged, though the repaint is requested either way.
    const bool changed = ControlDecorator::SetForegroundColour(colour);
    // Called by the base constructor before the title exists.
    if (title_)
        title_->SetBackgroundColour(colour);
    Refresh();
    return changed;
}

void ControlDecorator4::AddContent(wxWindow* content)
{
    // Items 0 and 1 are the top spacer and the title, so index 2 puts the content under the title
    // and above the bottom spacer.
    contentSizer_->Insert(2, content, 1, wxEXPAND);
    Layout();
}

void ControlDecorator4::Draw(wxDC& dc, const wxRect& rect)
{
    skin::DrawPlate(dc, rect, GetForegroundColour(), squareTopLeft, squareTopRight);
}
