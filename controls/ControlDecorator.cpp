#include "controls/ControlDecorator.h"

#include "controls/SkinDrawing.h"

#include <wx/dcbuffer.h>
#include <wx/dcgraph.h>

wxIMPLEMENT_ABSTRACT_CLASS(ControlDecorator, CustomPanel);

wxBEGIN_EVENT_TABLE(ControlDecorator, CustomPanel)
    EVT_PAINT(ControlDecorator::OnPaint)
    EVT_ERASE_BACKGROUND(ControlDecorator::OnEraseBackground)
wxEND_EVENT_TABLE()

ControlDecorator::ControlDecorator(GuiStyle* style, wxWindow* parent, int id, const wxPoint& pos,
                                   const wxSize& size, const wxString& name)
    : CustomPanel(style, parent, id, pos, size, name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void ControlDecorator::SetContent(wxWindow* content)
{
    content_ = content;
    if (content)
        AddContent(content);
}

wxColour ControlDecorator::GetSurroundColour() const
{
    const wxWindow* parent = GetParent();
    return parent ? parent->GetBackgroundColour() : GetBackgroundColour();
}

void ControlDecorator::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    skin::ClearTo(dc, GetSurroundColour());
    wxGCDC gdc(dc);
    Draw(gdc, wxRect(wxPoint(0, 0), GetClientSize()));
}

void ControlDecorator::OnEraseBackground(wxEraseEvent&)
{
    // The paint handler covers everything.
}
